# make run      build and start Kelvane on the demo folder (created when missing)
# make test     install what is missing, build, and run every test headless
# make package  build the Debian package build/kelvane_*.deb
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run demo bench package clean

all: build

deps:
	@scripts/install-deps

# The packages go in before CMake first looks for them (also under make -j).
$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The spooler tests fail rather than skip here: deps has installed the spooler.
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen KELVANE_REQUIRE_SPOOLER=1 ctest --output-on-failure -j $(JOBS)

demo: build
	@if [ ! -d demo ]; then $(BUILD)/kelvane-tool demo demo; fi

run: demo
	cd demo && $(abspath $(BUILD))/kelvane

package: build
	cmake --build $(BUILD) --target package

bench: build
	$(BUILD)/bench/bench_tables
	$(BUILD)/bench/bench_priceload

clean:
	rm -rf $(BUILD)
