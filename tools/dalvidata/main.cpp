// dalvidata: compiles the data sources into the files the programs read (see dalvidata.h).
#include <iostream>

#include "platform/standard_output.h"
#include "tools/dalvidata/dalvidata.h"

int main(int argc, char** argv) {
  guard_standard_streams();
  return finish_standard_output("dalvidata", run_dalvidata(argc, argv, std::cout, std::cerr));
}
