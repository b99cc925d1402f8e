# The two commands a player or developer needs: `make run` and `make test`. Both set
# up whatever is missing first and are quick when everything is in place. `make unit`
# is the developer's short loop: the default build and its unit and headless tests,
# without the Windows, web, sanitizer or fuzzing builds. `make dist`
# writes the release archives for players into dist/; `make web` the game's page into
# build-web/, and `make serve-web` serves it on 127.0.0.1.
.PHONY: run test unit build setup soak check dist clean web serve-web

MAKEFLAGS += --no-print-directory
PREFIX_FILE := build/.raylib-prefix

# The Windows build (cross compiler, wine, raylib for Windows) is set up only for
# the targets that need it; prerequisites inherit this. `make test` sets up and builds
# in scripts/test.sh, which times each step.
dist: SETUP_FOR = windows web
web serve-web: SETUP_FOR = web

setup:
	@mkdir -p build
	@scripts/setup.sh $(SETUP_FOR) > $(PREFIX_FILE).new && mv $(PREFIX_FILE).new $(PREFIX_FILE)

build: setup
	@scripts/build.sh default

run: build
	@scripts/run.sh

test:
	@scripts/test.sh

unit: build
	@. scripts/cores.sh && ctest --preset unit

soak: build
	@scripts/soak.sh

check: build
	@build/vornak-check stageData

dist: build
	@scripts/dist.sh

web: build
	@scripts/build.sh web

serve-web: web
	@scripts/serve-web.sh build-web

clean:
	rm -rf build build-asan build-fuzz build-windows build-web resources dist
