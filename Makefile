# The two set-up commands of the README, plus `make bench`.
#   make run    installs what is missing, builds Release and runs the program
#               (GAME=<folder> names a game folder; GAME= runs without one)
#   make test   installs what is missing, builds with ASan+UBSan and runs CTest
#               (every benchmark program too, once and briefly)
#   make sample-data  writes the sample game folder into build/sample-game
JOBS    ?= $(shell nproc)
RELEASE := build/release
ASAN    := build/asan
SAMPLE  := build/sample-game
CMAKE_COMMON := -G Ninja -Wno-dev

.PHONY: all deps release asan run test bench sample-data clean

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
	@./tools/run-client $(RELEASE)/vesmar-shard

test: asan
	@cd $(ASAN) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
	    ctest --output-on-failure -j $(JOBS) --timeout 300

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
