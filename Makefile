# make test  - set up a fresh machine, build every preset, run every test
# make demo  - set up, build, and run a scripted session against the stand-in player
# make bench - time each command against raw message round trips
# make dist  - the release package in dist/
# make fuzz  - run the fuzz targets for longer

NATIVE := build/native
WIN32  := build/win32
WIN64  := build/win64
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: setup build native win32 win64 test unit win32-tests win64-tests differential lint fuzz fuzz-brief demo bench dist

setup:
	scripts/setup.sh

native: setup
	cmake --preset native >/dev/null
	cmake --build $(NATIVE) -j $(JOBS)

win32: setup
	cmake --preset win32 >/dev/null
	cmake --build $(WIN32) -j $(JOBS)

# For 64-bit hosts; its tests drive the 32-bit stand-in, which it builds too.
win64: setup
	cmake --preset win64 >/dev/null
	cmake --build $(WIN64) -j $(JOBS)

build: native win32 win64

unit: native
	ctest --test-dir $(NATIVE) --output-on-failure -j $(JOBS)

# The export table and reproducibility checks, then everything under Wine,
# then the text cases and the examples under the other ANSI code pages, side
# by side: each run has its own display, prefix and copy of the programs.
win32-tests: win32
	ctest --test-dir $(WIN32) --output-on-failure -L static
	ctest --test-dir $(WIN32) --output-on-failure -L wine
	ctest --test-dir $(WIN32) --output-on-failure -L codepage -j $(JOBS)

win64-tests: win64
	ctest --test-dir $(WIN64) --output-on-failure -L static
	ctest --test-dir $(WIN64) --output-on-failure -L wine
	ctest --test-dir $(WIN64) --output-on-failure -L codepage -j $(JOBS)

# The same session through both libraries gives the same bytes.
differential: win32 win64
	tests/differential_test.sh $(WIN32) $(WIN64)

test: unit win32-tests win64-tests differential fuzz-brief lint

demo: win32
	scripts/demo.sh $(WIN32)

lint: native win32 win64
	scripts/lint.sh $(NATIVE) $(WIN32) $(WIN64)

# Both builds, each in a folder of its own: the package comes from clean builds.
dist: setup
	JOBS=$(JOBS) scripts/dist.sh build/dist

bench: win32 win64 native
	scripts/bench.sh $(WIN32) $(NATIVE) "" $(WIN64)

# Each fuzz target for a minute; make test runs each for a few seconds.
fuzz: setup
	scripts/fuzz.sh 60

fuzz-brief: setup
	scripts/fuzz.sh 5
