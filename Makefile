BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test deps deps-desktop build clean screenshots sanitize

deps:
	@bash tools/install-deps.sh

# What the desktop game alone needs: a first game installs and builds nothing else.
deps-desktop:
	@bash tools/install-deps.sh --desktop

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_REQUIRE_TESTS=ON -DVELMORA_WEB_BUILD=$(abspath $(WEB_BUILD)) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: deps-desktop
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_REQUIRE_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target velmora
	@bash tools/run-window.sh $(BUILD)

# The web site first: the browser test, one of the suite, plays it.
test: web
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory release-check
	@$(MAKE) --no-print-directory sanitize
	@$(MAKE) --no-print-directory fuzz-ci

# The whole suite again on a build with AddressSanitizer and UndefinedBehaviorSanitizer.
ASAN_BUILD ?= build-asan
sanitize: deps
	@bash tools/sanitize-test.sh $(ASAN_BUILD) $(JOBS)

# The program built as a packager builds it (Release, -O3, in its own folder) with warnings
# as errors, playing every test script.
RELEASE_BUILD ?= build-release
.PHONY: release-check
release-check: deps
	@bash tools/release-check.sh $(RELEASE_BUILD) $(JOBS)

# The Debian package of the game, made from that Release build (make package), in
# $(RELEASE_BUILD)/velmora_VERSION_ARCH.deb.
.PHONY: package
package: deps
	@bash tools/package.sh $(RELEASE_BUILD) $(JOBS)

# The fuzz targets, each for FUZZ_SECONDS seconds (make fuzz FUZZ_SECONDS=600); fuzz-ci
# runs each for a fixed number of runs, as make test does.
FUZZ_SECONDS ?= 60
.PHONY: fuzz fuzz-ci
fuzz: deps
	@JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SECONDS) bash tools/fuzz.sh
fuzz-ci: deps
	@JOBS=$(JOBS) bash tools/fuzz.sh --ci

# Whole games of random play, checked after every frame: make soak GAMES=1000 SEED=7
GAMES ?= 200
SEED ?= 1
.PHONY: soak
soak: build
	@$(BUILD)/soak/velmora_soak --games $(GAMES) --seed $(SEED) --draw-every 50

screenshots: build
	@bash tools/screenshots.sh $(BUILD)

# The art and the sounds, made by the game's own code, written into assets/.
.PHONY: assets
assets: build
	@$(BUILD)/velmora_export_assets assets

clean:
	rm -rf $(BUILD)

# The libraries of the browser build, made once for WebAssembly from Debian's sources into
# the user's cache (${XDG_CACHE_HOME:-~/.cache}/velmora/wasm); prints their folder.
.PHONY: web-libs
web-libs: deps
	@bash tools/web/libs.sh $(JOBS)

# The game for the browser, a folder of static files: $(WEB_BUILD)/site. serve-web serves it
# on this machine (PORT=8080, HOST=127.0.0.1; HOST=0.0.0.0 lets a phone on the network in).
WEB_BUILD ?= build-web
PORT ?= 8080
HOST ?= 127.0.0.1
.PHONY: web serve-web
web: build
	@bash tools/web/build.sh $(JOBS) $(BUILD) $(WEB_BUILD)
# The README's picture of the game in a phone's browser (docs/web-phone.png), captured by
# the browser test.
.PHONY: web-screenshot
web-screenshot: web
	@sh tests/web/run-browser-test.sh $(CURDIR) $(abspath $(BUILD)) $(abspath $(WEB_BUILD)) \
	  $(abspath $(BUILD))/tests/web chromium --screenshot $(CURDIR)/docs/web-phone.png
serve-web: web
	@python3 tools/web/serve.py $(WEB_BUILD)/site --port $(PORT) --host $(HOST)

# Micro-benchmarks, then the game measured side by side with the blank SDL program.
BENCH_BUILD ?= build-bench

# Where the wheel stops when every throw carries its own factor: the README's figures.
.PHONY: wheel-odds
wheel-odds: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target velmora_wheel_odds
	@$(BENCH_BUILD)/bench/velmora_wheel_odds
.PHONY: bench
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target velmora velmora_bench velmora_blank velmora_window_rate velmora_window_frame
	@$(BENCH_BUILD)/bench/velmora_bench
	@python3 tools/bench.py --build $(BENCH_BUILD) --runs 11
	@$(MAKE) --no-print-directory web
	@cmake --build $(WEB_BUILD) --target velmora_web_blank >/dev/null
	@node tests/web/web-bench.mjs --site $(WEB_BUILD)/site --blank $(WEB_BUILD)/blank
