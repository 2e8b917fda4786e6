BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
RELEASE_DIR ?= build-release
DEB_DIR ?= build-deb
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 60
SOAK_EVENTS ?= 100000
# ON makes every compiler warning an error, as CI builds.
WERROR ?= OFF

.PHONY: all deps deps-build deps-test deps-bench deps-fuzz deps-deb deps-web build run check test refresh-golden soak bench fuzz install uninstall deb web serve clean

all: build

# The Debian packages to build and test; deps-GROUP installs one group only.
deps: deps-test
# Named one by one: make looks for no pattern rule for a phony target.
deps-build deps-test deps-bench deps-fuzz deps-deb deps-web:
	@scripts/install-deps.sh $(@:deps-%=%)

build: deps-build
	cmake -S . -B $(BUILD_DIR) -DKALDER_WERROR=$(WERROR)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/kalder

# The everyday loop, in seconds: the plain build without the web page, and
# its unit and scripted tests; no window, page, package, install or
# sanitizer tests. make test is the whole run.
check: deps-test
	cmake -S . -B $(BUILD_DIR) -DKALDER_TESTS=ON -DKALDER_WERROR=$(WERROR)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target check_build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) -E '^(window|web)\.'

# Every test, then every test again under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the run, then make
# install once in a release build of its own. The benchmarks are built
# too, not run, so a change that breaks them fails here.
test: deps-test
	cmake -S . -B $(BUILD_DIR) -DKALDER_TESTS=ON -DKALDER_BENCH=ON -DKALDER_WERROR=$(WERROR)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	cmake -S . -B $(SANITIZE_DIR) -DKALDER_TESTS=ON -DKALDER_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DKALDER_WERROR=$(WERROR)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)
	cd $(BUILD_DIR)/tests/tools && ./install_tests

# The screens failed comparisons of the last test run wrote, in
# $(BUILD_DIR)/golden, copied over their references in tests/: look at them
# first.
refresh-golden:
	scripts/refresh_golden.sh $(BUILD_DIR)

# The soak test with its full count of random events; make test runs it
# with a few thousand. KALDER_SOAK_SEED picks another reproducible run.
soak: deps-test
	cmake -S . -B $(BUILD_DIR) -DKALDER_TESTS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS) --target soak_tests
	KALDER_SOAK_EVENTS=$(SOAK_EVENTS) ./$(BUILD_DIR)/tests/soak/soak_tests

# Release build of its own; the figures are printed, never asserted.
bench: deps-bench web
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKALDER_BENCH=ON -DKALDER_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	bench/run_bench.sh build-bench

# A release build of its own, installed under $(DESTDIR)$(PREFIX): the editor,
# coltool, their manual pages, the desktop entry, the tile file type, the
# icons, the AppStream metadata, the README and the licence.
install: deps-build
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$(PREFIX)"
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_DIR)

# Removes every file the last make install wrote, as its manifest lists
# them; give it the same DESTDIR.
uninstall:
	scripts/uninstall.sh "$(RELEASE_DIR)/install_manifest.txt" "$(DESTDIR)"

# The Debian package, built by debhelper from a copy of the tree so that
# everything it writes stays in $(DEB_DIR): kalder_VERSION_ARCH.deb and its
# -dbgsym package of debug symbols.
deb: deps-deb
	rm -rf $(DEB_DIR)
	mkdir -p $(DEB_DIR)/kalder
	tar --exclude=./.git --exclude='./build*' --exclude='./$(DEB_DIR)' -cf - . | tar -xf - -C $(DEB_DIR)/kalder
	cd $(DEB_DIR)/kalder && dpkg-buildpackage --build=binary --no-sign -j$(JOBS)

# libFuzzer targets built with clang under ASan and UBSan, each run for
# FUZZ_SECONDS on its corpus.
fuzz: deps-fuzz
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKALDER_FUZZ=ON -DKALDER_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS)
	fuzz/run_fuzz.sh build-fuzz $(FUZZ_SECONDS)

# The web page: index.html, kalder.js and kalder.wasm, and exports.js and
# exports.wasm that it fetches when its panel first makes a file, in
# build-web/, built by emscripten in build-emscripten/. Its JavaScript optimiser needs
# NODE_PATH to find its modules with Debian's node.
WEB_DIR ?= build-web
web: deps-web
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-emscripten -DCMAKE_BUILD_TYPE=Release \
	  -DKALDER_WEB_DIR=$(CURDIR)/$(WEB_DIR)
	NODE_PATH=/usr/share/nodejs cmake --build build-emscripten -j $(JOBS)

# make serve PORT=8081 serves it on another port.
PORT ?= 8080
serve: web
	@echo "Kalder is served on http://127.0.0.1:$(PORT)/ (Ctrl+C stops it)"
	/usr/bin/python3 -m http.server $(PORT) --bind 127.0.0.1 --directory $(WEB_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(RELEASE_DIR) $(DEB_DIR) build-bench build-fuzz build-emscripten $(WEB_DIR)
