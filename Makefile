BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test deps build clean screenshots

deps:
	@bash tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash tools/run-window.sh $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

screenshots: build
	@bash tools/screenshots.sh $(BUILD)

clean:
	rm -rf $(BUILD)
