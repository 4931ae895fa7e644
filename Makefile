# The two commands of the README, make fuzz and make package. Each installs what is missing,
# configures, builds and runs.
.PHONY: demo test build fuzz package

demo:
	scripts/demo

test:
	scripts/test

build:
	scripts/setup build
	scripts/build build

# Runs each libFuzzer target for FUZZ_SECONDS seconds (make fuzz FUZZ_SECONDS=600).
fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz

# The Debian packages fetchbin and fetchbin-settings, in build/.
package:
	scripts/setup package
	scripts/build build
	cd build && cpack -G DEB
