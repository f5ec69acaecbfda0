# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
# The two commands that matter: `make run` and `make test`. Both install what is missing first.

JOBS ?= $(shell nproc)
BUILD := build/dev
FUZZ_SECONDS ?= 60
MINUTES ?= 30

.PHONY: all deps build run test test-dev test-asan test-fast soak fuzz fuzz-long bench package \
	windows web-site web lint format screenshot clean

all: build

deps:
	@tools/install-deps

# The program and its tests, as the ordinary suite runs them.
build: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

# Only the program, no tests. The display is looked for first, so a machine without one hears so
# before anything is built.
run:
	@tools/run --check-display
	@tools/install-deps
	cmake --preset dev
	cmake --build --preset program -j $(JOBS)
	tools/run $(BUILD)/src/quenzal

# Everything: the sanitized suite and the fuzzers beside the ordinary builds, then the ordinary
# suite; the logs of what ran beside it follow, and a last line says what passed (tools/test).
test: deps
	JOBS=$(JOBS) tools/test

# One suite alone.
test-dev: build
	ctest --preset dev

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# The inner loop: the core, the companion site's table and the command line, in seconds.
test-fast: deps
	cmake --preset dev
	cmake --build --preset fast -j $(JOBS)
	ctest --preset fast

# The real window under random use for MINUTES (30) under the sanitizers, from a random seed that
# it prints first; SEED=N replays a run. `make test` runs it for two minutes.
soak: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS) --target quenzal_soak
	QUENZAL_SOAK_MINUTES=$(MINUTES) QUENZAL_SOAK_SEED=$(SEED) ctest --preset asan -R '^gui\.soak$$' \
		--verbose --timeout $$(( $(MINUTES) * 60 + 300 ))

# A bounded fuzzing run; `make fuzz-long` runs for an hour (or FUZZ_SECONDS=N).
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	tools/run-fuzzers build/fuzz $(FUZZ_SECONDS)

fuzz-long: FUZZ_SECONDS = 3600
fuzz-long: fuzz

# The benchmarks, in a build of their own; they print figures and judge nothing. The web site's
# figures are taken on make web-site's build.
bench: deps web-site
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	tools/run-benchmarks build/bench

# The Debian packages, built by dpkg-buildpackage in a copy of the sources: build/package/*.deb.
package: deps
	JOBS=$(JOBS) tools/build-package build/package

# The Windows installer and zip, cross-built and tested under Wine; not part of `make test`. Qt
# for Windows is built once per machine into a cache outside the tree (tools/windows/build-qt
# says where). Each run's screenshots stay in a folder of their own, build/windows/tests/RUN.
windows:
	@tools/install-deps --windows
	JOBS=$(JOBS) tools/windows/build-qt
	JOBS=$(JOBS) tools/windows/build-googletest
	JOBS=$(JOBS) tools/windows/build build/windows
	JOBS=$(JOBS) tests/windows/run build/windows

# The web site, from the same sources (preset web): build/web/site, everything a static host
# serves. `make web` serves it on 127.0.0.1 until Ctrl+C (docs/web.md).
web-site: deps
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

web: web-site
	node tools/web/serve.mjs build/web/site

# clang-tidy reads one compilation per source file, which the unity builds of dev and asan do not
# have: it gets a build of its own.
lint: deps
	cmake --preset lint
	cmake --build --preset lint -j $(JOBS)
	tools/lint build/lint
	tools/check-format

format:
	git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format -i

screenshot: build
	cmake --build --preset dev --target quenzal_site_pages_picture
	tools/in-session x11 tools/screenshot $(BUILD)/src/quenzal docs/screenshot.png
	tools/in-session x11 $(BUILD)/tools/quenzal_site_pages_picture docs/site-pages.png
	tools/web/prepare-tests
	tools/web/pictures docs

clean:
	rm -rf build
