// dalvidata: compiles the data sources into the files the programs read (see dalvidata.h).
#include <iostream>

#include "tools/dalvidata/dalvidata.h"

int main(int argc, char** argv) {
  return run_dalvidata(argc, argv, std::cout, std::cerr);
}
