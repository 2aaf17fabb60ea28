# The front door. Two commands:
#   make run    set everything up, build, and run the suite's main job
#   make test   set everything up, build, and run every test
# and the ways out to users, each package landing in dist/:
#   make install [PREFIX=/usr/local]   the programs, manual pages and documents
#   make deb                           dist/tamarlin_<version>_<arch>.deb
#   make dospkg                        dist/tamarlin.zip, the FreeDOS package
#   make winzip                        dist/tamarlin-windows.zip, the .exe programs
# Everything else is plain CMake presets (see CMakePresets.json).

JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
PROGRAMS = tamarlin blanker prefixer skorvi

.PHONY: run test setup setup-build install deb dospkg winzip

# Running and installing need only the compiler, CMake and ncurses; the
# tests and packages need the rest (wine, qemu, DOSBox, clang, lintian...).
setup:
	@tools/setup.sh
setup-build:
	@tools/setup.sh build

# make test also builds the Windows programs and tests them under wine; every
# Windows build writes dist/tamarlin-windows.zip, which its tests check.
.PHONY: test-windows
test: test-windows
test-windows: build-windows
	ctest --preset windows -j $(JOBS)

build-%: setup
	cmake --preset $* >/dev/null
	cmake --build --preset $* -j $(JOBS)

# Only the picker, quietly (the build's lines go to a log shown only when it
# fails): the tests and benchmarks are not needed to run it.
run: setup-build
	@tools/quiet-build.sh release tamarlin
	@tools/run-picker.sh

install: setup-build
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target $(PROGRAMS) suite_docs suite_changelog
	cmake --install build/release --prefix $(PREFIX)

deb: build-deb
	cpack --preset deb

dospkg: setup
	cmake --preset dos >/dev/null
	cmake --build --preset dos -j $(JOBS) --target dospkg

winzip: setup
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS) --target winzip

# The packaging tests check the packages that deb and dospkg leave in dist/.
test: build-dev build-asan build-dos deb dospkg
	ctest --preset dev -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	ctest --preset dos -j $(JOBS)
