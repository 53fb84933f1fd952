// The exporter library.
