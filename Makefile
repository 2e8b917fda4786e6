BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all build run test clean

all: build

build:
	@scripts/install-deps.sh build
	cmake -S . -B $(BUILD_DIR) -DKALDER_TESTS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/kalder

test:
	@scripts/install-deps.sh test
	cmake -S . -B $(BUILD_DIR) -DKALDER_TESTS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
