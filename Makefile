# The two ways in: `make run` builds and starts Hearthnook, `make test` builds and runs
# every test. Both first install what is missing from Debian's packages.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DHEARTHNOOK_WERROR=ON
endif

.PHONY: run test build setup setup-tests fuzz clean

# The program alone: the test libraries are installed only by `make test`.
run: setup
	cmake -S . -B $(BUILD) -G Ninja -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	./$(BUILD)/src/app/hearthnook

# The bounded fuzz run goes first, so that the test summary is the last thing printed.
test: setup-tests build
	$(MAKE) fuzz
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

setup:
	./scripts/setup-debian

setup-tests:
	./scripts/setup-debian --tests

build:
	cmake -S . -B $(BUILD) -G Ninja -DBUILD_TESTING=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# A bounded libFuzzer run over the shelf file reader, starting from the seed corpus. The
# input cap reaches far past the nesting limit (the default of 4096 bytes would not).
fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DHEARTHNOOK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target shelf_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus
	./$(FUZZ_BUILD)/tests/fuzz/shelf_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=131072 -print_final_stats=1 \
	  $(FUZZ_BUILD)/corpus tests/fuzz/corpus

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
