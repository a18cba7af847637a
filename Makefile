# The two set-up commands of the README, plus `make bench`.
#   make run    installs what is missing, builds Release and runs the program
#               against the local test shard (GAME=<folder> names a game
#               folder; GAME= runs without one)
#   make test   installs what is missing, builds with ASan+UBSan and runs CTest
#               (every benchmark program too, once and briefly), then every fuzz
#               target for a few seconds (fuzz-smoke)
#   make fuzz   every fuzz target for minutes (FUZZ_SECONDS each, JOBS at once)
#   make sample-data  writes the sample game folder into build/sample-game
JOBS    ?= $(shell nproc)
RELEASE := build/release
ASAN    := build/asan
FUZZ    := build/fuzz
FUZZ_SMOKE_SECONDS ?= 10
FUZZ_SECONDS ?= 300
# The compiler cache also serves a fresh clone in another folder.
export CCACHE_BASEDIR ?= $(CURDIR)
SAMPLE  := build/sample-game
CMAKE_COMMON := -G Ninja -Wno-dev

.PHONY: all deps release asan run test fuzz-build fuzz-smoke fuzz bench sample-data clean

all: release

deps:
	@./tools/install-deps

release: deps
	@cmake -S . -B $(RELEASE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DVESMAR_BENCH=ON >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target vesmar-shard

asan: deps
	@cmake -S . -B $(ASAN) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DVESMAR_SANITIZE=ON -DVESMAR_BENCH=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

run: release sample-data
	@cmake --build $(RELEASE) -j $(JOBS) --target test-shard
	@./tools/run-client $(RELEASE)/vesmar-shard

# The software rasteriser starts a thread per core in every program that draws;
# with a test per core that oversubscribes the machine. Two render threads and
# no shader disk cache are plenty for the tests. A test that fails is run once
# more and only fails the run if it fails again; the first failure stays in the
# log.
test: asan
	@cd $(ASAN) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
	    LP_NUM_THREADS=2 MESA_SHADER_CACHE_DISABLE=true \
	    ctest --output-on-failure -j $(JOBS) --timeout 300 --repeat until-pass:2
	@$(MAKE) --no-print-directory fuzz-smoke

# The fuzz build: the library and the targets under fuzz/, compiled by clang
# with libFuzzer, ASan and UBSan.
fuzz-build: deps
	@cmake -S . -B $(FUZZ) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
	    -DCMAKE_CXX_COMPILER=clang++ -DVESMAR_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzz-targets

fuzz-smoke: fuzz-build
	@FUZZ_SEED=1 ./fuzz/run $(FUZZ) $(FUZZ_SMOKE_SECONDS) $(JOBS)

fuzz: fuzz-build
	@./fuzz/run $(FUZZ) $(FUZZ_SECONDS) $(JOBS)

# Stops at the first program that fails. The start-up bench writes the
# full-size game folder once into $(RELEASE)/bench-data (VESMAR_FULL_GAME_FOLDER
# names another).
bench: release
	@cmake --build $(RELEASE) -j $(JOBS) --target benchmarks
	@set -e; for b in $(RELEASE)/bench/bench_*; do \
	    [ -x "$$b" ] || continue; echo "== $$b"; \
	    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$$b"; done

sample-data: deps
	@cmake -S . -B $(RELEASE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DVESMAR_BENCH=ON >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target make-sample-data
	@$(RELEASE)/tools/make-sample-data $(SAMPLE)

clean:
	rm -rf build
