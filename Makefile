# The two commands a player or developer needs: `make run` and `make test`. Both set
# up whatever is missing first and are quick when everything is in place. `make dist`
# writes the release archives for players into dist/.
.PHONY: run test build setup soak check dist clean

MAKEFLAGS += --no-print-directory
PREFIX_FILE := build/.raylib-prefix

# The Windows build (cross compiler, wine, raylib for Windows) is set up only for
# the targets that need it; prerequisites inherit this.
test dist: SETUP_FOR = windows

setup:
	@mkdir -p build
	@scripts/setup.sh $(SETUP_FOR) > $(PREFIX_FILE).new && mv $(PREFIX_FILE).new $(PREFIX_FILE)

build: setup
	@scripts/configure.sh default
	@cmake --build --preset default -j 2

run: build
	@scripts/run.sh

test: build
	@scripts/test.sh

soak: build
	@scripts/soak.sh

check: build
	@build/vornak-check stageData

dist: build
	@scripts/dist.sh

clean:
	rm -rf build build-asan build-fuzz build-windows resources dist
