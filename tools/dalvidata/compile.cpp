// The data compiler library.
