# The front door. Two commands:
#   make run    set everything up, build, and run the suite's main job
#   make test   set everything up, build, and run every test
# Everything else is plain CMake presets (see CMakePresets.json).

JOBS ?= $(shell nproc)

.PHONY: run test setup

setup:
	@tools/setup.sh

# make test also builds the Windows programs and tests them under wine.
.PHONY: test-windows
test: test-windows
test-windows: build-windows
	ctest --preset windows -j $(JOBS)

build-%: setup
	cmake --preset $* >/dev/null
	cmake --build --preset $* -j $(JOBS)

run: build-release
	@tools/run-picker.sh

test: build-dev build-asan build-dos
	ctest --preset dev -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	ctest --preset dos -j $(JOBS)
