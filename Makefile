# The two commands a player or developer needs: `make run` and `make test`. Both set
# up whatever is missing first and are quick when everything is in place.
.PHONY: run test build setup soak check clean

MAKEFLAGS += --no-print-directory
PREFIX_FILE := build/.raylib-prefix

setup:
	@mkdir -p build
	@scripts/setup.sh > $(PREFIX_FILE).new && mv $(PREFIX_FILE).new $(PREFIX_FILE)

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

clean:
	rm -rf build build-asan build-fuzz resources
