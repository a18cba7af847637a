# The two set-up commands of the README, plus `make bench`.
#   make run    installs what is missing, builds Release and runs the program
#               against the local test shard and its voice room server
#               (GAME=<folder> names a game folder; GAME= runs without one)
#   make test   installs what is missing, builds with ASan+UBSan and runs CTest
#               (every benchmark program too, once and briefly), runs the test
#               programs again in the Release build, then every fuzz target
#               for a few seconds (fuzz-smoke)
#   make fuzz   every fuzz target for minutes (FUZZ_SECONDS each, JOBS at once)
#   make sample-data  writes the sample game folder into build/sample-game
#   make snapshots    the client with the snapshot harness over every scene and
#               every named world view into build/snapshots, with a summary
#               (FILM=<count>,<step> films the views, BENCH=<frames> times them;
#               SNAPSHOT_JOBS worker processes share the run, JOBS by default;
#               the summary prints the run's time)
JOBS    ?= $(shell nproc)
RELEASE := build/release
ASAN    := build/asan
FUZZ    := $(ASAN)
FUZZ_SMOKE_SECONDS ?= 10
FUZZ_SECONDS ?= 300
# The compiler cache also serves a fresh clone in another folder: paths are taken relative to it, and
# the working folder, which the debug information names, stays out of the cache's key.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1
SAMPLE  := build/sample-game
CMAKE_COMMON := -G Ninja -Wno-dev

.PHONY: all deps release release-tests asan run test test-asan test-release fuzz-build fuzz-smoke fuzz \
    bench sample-data snapshots clean

all: release

deps:
	@./tools/install-deps

release: deps
	@cmake -S . -B $(RELEASE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DVESMAR_BENCH=ON >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target vesmar-shard

# The Release build with the test programs (and the benchmarks, which `make bench` runs).
release-tests: deps
	@cmake -S . -B $(RELEASE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DVESMAR_BENCH=ON >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

# The sanitizer build is clang's: it compiles in half the time GCC takes with the sanitizers, and its
# checks' records are no sanitized globals, so a test process starts in two thirds of the time. The
# Release build stays GCC's: each compiler sees every file. The fuzz targets are built here too, on
# the test programs' objects.
ASAN_CONFIGURE := cmake -S . -B $(ASAN) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DVESMAR_SANITIZE=ON -DVESMAR_BENCH=ON -DVESMAR_FUZZ=ON >/dev/null
asan: deps
	@$(ASAN_CONFIGURE)
	@cmake --build $(ASAN) -j $(JOBS)

run: release sample-data
	@cmake --build $(RELEASE) -j $(JOBS) --target test-shard test-room-server
	@./tools/run-client $(RELEASE)/vesmar-shard

# The software rasteriser starts a thread per core in every program that draws;
# with a test per core that oversubscribes the machine. Two render threads and
# no shader disk cache are plenty for the tests. A test that fails fails the
# run: there is no second try, since a test that needs one has a fault of its
# own (a timing assumption, a shared port or file, an uninitialised value).
# The test programs run in both builds: ASan holds freed memory back and
# initialises differently, so a test can pass in one build only. The Release
# run leaves out the benchmark smoke runs and the folder-order and wiring checks, which
# the ASan run has done.
# No core files: a crashing test process must not fill the disk of the run.
TEST_ENV := SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 MESA_SHADER_CACHE_DISABLE=true
CTEST   := ctest --output-on-failure -j $(JOBS) --timeout 300

test:
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-release
	@$(MAKE) --no-print-directory fuzz-smoke

# The two players' minute runs alone, and once is enough: the Release run takes it. A passed run
# names the long tests whose recorded costs have gone stale (tools/test-costs).
test-asan: asan
	@cd $(ASAN) && ulimit -c 0 && $(TEST_ENV) $(CTEST) -E 'ForAMinute$$'
	@./tools/test-costs --check $(ASAN)

test-release: release-tests
	@cd $(RELEASE) && ulimit -c 0 && $(TEST_ENV) $(CTEST) -E '^(bench_smoke_|folder_order$$|production_wiring$$)'

# The targets under fuzz/, with libFuzzer, ASan and UBSan, in the sanitizer build.
fuzz-build: deps
	@$(ASAN_CONFIGURE)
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

SNAPSHOTS := build/snapshots
SNAPSHOT_JOBS ?= $(JOBS)
snapshots: release sample-data
	@./tools/snapshots $(RELEASE)/vesmar-shard $(SAMPLE) $(SNAPSHOTS) "$(FILM)" "$(BENCH)" "$(SNAPSHOT_JOBS)"

clean:
	rm -rf build
