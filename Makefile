# make test  - set up a fresh machine, build both presets, run every test
# make demo  - set up, build, and run a scripted session against the stand-in player
# make bench - time each command against raw message round trips
# make dist  - the release package in dist/
# make fuzz  - run the fuzz targets for longer

NATIVE := build/native
WIN32  := build/win32
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: setup build native win32 test unit static e2e demo

setup:
	scripts/setup.sh

native: setup
	cmake --preset native >/dev/null
	cmake --build $(NATIVE) -j $(JOBS)

win32: setup
	cmake --preset win32 >/dev/null
	cmake --build $(WIN32) -j $(JOBS)

build: native win32

unit: native
	ctest --test-dir $(NATIVE) --output-on-failure -j $(JOBS)

static: win32
	ctest --test-dir $(WIN32) --output-on-failure -L static

e2e: win32
	scripts/wine-test.sh $(WIN32)

test: unit static e2e

demo: win32
	scripts/demo.sh $(WIN32)
