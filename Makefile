# The two commands of the README. Each installs what is missing, configures, builds and runs.
.PHONY: demo test build

demo:
	scripts/demo

test:
	scripts/test

build:
	scripts/setup build
	scripts/build build
