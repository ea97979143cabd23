# The two commands a newcomer needs: `make run` and `make test`.
# PRODUCT=ingest (gc, mam) runs or packages that product; `make build` and
# `make test` build every product, each beside the others in $(BUILD).
BUILD := build
PRODUCT ?=
# The application's tests count three processors each but mostly wait on
# the engine: on a machine of 2 they would run one at a time, where two at
# once passed and took half as long.
TEST_JOBS := $(shell n=$$(nproc); echo $$((n < 6 ? 6 : n)))

.PHONY: deps build run test test-platform sanitize bench soak fuzz package windows windows-test clean

deps:
	@scripts/install-deps.sh

# Only builds: what it needs is installed by `make deps`, `make run` or
# `make test`.
build:
	@grep -qs '^ORVANE_PRODUCT:STRING=all$$' $(BUILD)/CMakeCache.txt && test -f $(BUILD)/build.ninja || \
	  cmake -S native -B $(BUILD) -G Ninja -DORVANE_PRODUCT=all
	cmake --build $(BUILD)

run: deps
	@$(MAKE) --no-print-directory build
	cmake --build $(BUILD) --target run_$(or $(PRODUCT),playout)

test: deps
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest --output-on-failure --timeout 600 -j $(TEST_JOBS)

# Only the tests whose outcome the release can change: those of the engine,
# the toolkit, libcurl and the package; not those labelled portable (the
# rules' tables, the icons and resources the build makes, the start page
# in Chromium, the fuzz targets; nor what those need installed). EXCLUDE=
# a pattern of test names leaves those out as well.
test-platform:
	@scripts/install-deps.sh --platform
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest --output-on-failure --timeout 600 -j $(TEST_JOBS) -LE portable \
	  $(if $(EXCLUDE),-E '$(EXCLUDE)')

# The C++ tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# tree of their own without the toolkit (the application's own tests need
# the engine, which is not built for them).
SANITIZE_BUILD := build-asan
sanitize: deps
	@test -f $(SANITIZE_BUILD)/build.ninja || cmake -S native -B $(SANITIZE_BUILD) -G Ninja \
	  -DORVANE_SANITIZE=ON -DORVANE_BACKEND=none
	cmake --build $(SANITIZE_BUILD)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure --timeout 600 -j $$(nproc) -E '^(fuzz|start_page)'

# Start-up, memory and CPU of the application beside the bare engine and
# Chromium under a private X display, and the probe against a bare libcurl
# GET; see bench/README.md. Measures, asserts nothing.
bench:
	@bench/run.sh

# The soak alone: the busy screen for SOAK_MINUTES (default 4), the
# application and Chromium side by side, with a plot.
soak:
	@BENCH_SOAK_ONLY=1 bench/run.sh

# Each fuzz target for a minute, from its seed corpus, in a clang build of its
# own; `make test` runs them briefly.
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS := 60
fuzz: deps
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The Debian packages of the programs alone, one per product (PRODUCT=ingest:
# that one), built without the tests and with the flags Debian builds its
# own packages with, hardening included: build-package/<program>_<version>_<arch>.deb
# (see README).
PACKAGE_BUILD := build-package
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package:
	eval "$$(dpkg-buildflags --export=sh)" && \
	  CFLAGS="$$CFLAGS $$CPPFLAGS" CXXFLAGS="$$CXXFLAGS $$CPPFLAGS" \
	  cmake -S native -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=None -DORVANE_TESTS=OFF \
	    -DORVANE_PRODUCT=$(or $(PRODUCT),all)
	rm -f $(PACKAGE_BUILD)/*.deb
	cmake --build $(PACKAGE_BUILD) --target package

# The Windows program and its tests, cross-built with mingw-w64 into
# build-windows/ (orvane.exe); the libraries it links are built once from
# Debian's sources into ~/.cache/orvane-mingw. See docs/windows.md.
windows:
	scripts/windows-build.sh

# The same, then its tests under Wine on a private X server.
windows-test: windows
	scripts/windows-test.sh

clean:
	rm -rf $(BUILD) build-bench $(FUZZ_BUILD) $(SANITIZE_BUILD) $(PACKAGE_BUILD) build-windows
