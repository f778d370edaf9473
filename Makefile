# The two everyday commands: `make run` builds and starts the viewer, `make test` builds and runs
# every test. Each installs the Debian packages it needs first: `make run` only what building and
# running need. FILE names a file to open: make run FILE="my song.seq".
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The Windows programs, cross-built with mingw-w64 (`make windows`).
WINDOWS_BUILD ?= build-windows
WINDOWS_FLAGS ?=

.PHONY: all deps deps-test deps-windows configure build run test package bench clean windows \
	windows-test bench-build bench-windows

all: build

deps:
	./scripts/install-deps.sh

deps-test:
	./scripts/install-deps.sh --test

configure: deps-test
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRO_BUILD_TESTS=ON $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRO_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target kestro-read
	$(BUILD)/qt/kestro-read $(if $(FILE),-- "$(FILE)")

# The Linux suite, then the Windows one: the Windows programs and their tests under Wine, against
# the Linux programs of $(BUILD) too.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) windows-test WINDOWS_FLAGS="-DKESTRO_LINUX_BUILD=$(abspath $(BUILD)) $(WINDOWS_FLAGS)"

deps-windows:
	./scripts/install-deps.sh --windows

# kestro-read.exe, kestro-dump.exe, kestro-export.exe and kestro-play.exe in $(WINDOWS_BUILD),
# statically linked (FluidSynth built from third_party/), and
# $(WINDOWS_BUILD)/kestro-read-VERSION-windows-x64.zip holding them, the license, a readme, the
# sound set and the licences of what is built in.
windows: deps-windows
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) $(WINDOWS_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target kestro-read kestro-dump kestro-export \
		kestro-play
	cd $(WINDOWS_BUILD) && cpack -G ZIP

# The Windows build's tests, run under Wine (each binary one test; see tests/CMakeLists.txt).
windows-test: deps-test windows
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)

# The Debian package, from an optimised build of its own: build-package/kestro-read_*.deb.
package: deps-test
	cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRO_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-package -j $(JOBS)
	cd build-package && cpack -G DEB

# The benchmarks, in an optimised build of their own; prints every case.
bench: bench-build
	build-bench/bench/kestro_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	QT_QPA_PLATFORM=offscreen build-bench/bench/kestro_bench_qt --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	build-bench/bench/kestro_bench_play
	QT_QPA_PLATFORM=offscreen build-bench/bench/kestro_bench_play_qt
	build-bench/bench/kestro_bench_startup
	build-bench/bench/kestro_bench_archive

# The benchmarks built, not run (CI builds them so that they keep building).
bench-build: deps-test
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRO_BENCH=ON -DKESTRO_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS)

# The window with the Windows API's own controls timed under Wine, and kestro-dump.exe of the worst
# case against the Linux program (run `make bench` first: it writes the worst case).
bench-windows: deps-test
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DKESTRO_BENCH=ON $(CMAKE_FLAGS) $(WINDOWS_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target kestro_bench_win32 kestro-dump
	WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wine-prefix cmake/wine-session.sh start
	WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wine-prefix \
		cmake/wine-run.sh $(WINDOWS_BUILD)/bench/kestro_bench_win32.exe
	WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wine-prefix hyperfine -N --warmup 3 \
		'build-bench/tools/kestro-dump /tmp/kestro-bench-worst.seq' \
		'cmake/wine-run.sh $(WINDOWS_BUILD)/tools/kestro-dump.exe /tmp/kestro-bench-worst.seq'
	WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wine-prefix cmake/wine-session.sh end

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)

# The fuzz targets, built with clang and the sanitizers in their own folder, each run for
# FUZZ_SECONDS on its seed inputs (fuzz/corpus-format for the format and the export, with
# fuzz/corpus-play for playback, fuzz/corpus for the window's load sequences); what they learn stays in $(FUZZ_BUILD)/corpus* for the next
# run.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300

.PHONY: fuzz

fuzz: deps-test
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++ -DKESTRO_FUZZ=ON -DKESTRO_BUILD_GUI=OFF \
		-DKESTRO_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target kestro-fuzz-load kestro-fuzz-format \
		kestro-fuzz-export kestro-fuzz-play
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/corpus-format $(FUZZ_BUILD)/corpus-export \
		$(FUZZ_BUILD)/corpus-play $(FUZZ_BUILD)/artifacts
	$(FUZZ_BUILD)/fuzz/kestro-fuzz-format -max_total_time=$(FUZZ_SECONDS) -max_len=70000 \
		-print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/artifacts/ \
		$(FUZZ_BUILD)/corpus-format fuzz/corpus-format
	$(FUZZ_BUILD)/fuzz/kestro-fuzz-export -max_total_time=$(FUZZ_SECONDS) -max_len=70000 \
		-print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/artifacts/ \
		$(FUZZ_BUILD)/corpus-export fuzz/corpus-format
	$(FUZZ_BUILD)/fuzz/kestro-fuzz-play -max_total_time=$(FUZZ_SECONDS) -max_len=70000 \
		-timeout=10 -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/artifacts/ \
		$(FUZZ_BUILD)/corpus-play fuzz/corpus-play fuzz/corpus-format
	$(FUZZ_BUILD)/fuzz/kestro-fuzz-load -max_total_time=$(FUZZ_SECONDS) -max_len=140000 \
		-timeout=60 -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/artifacts/ \
		$(FUZZ_BUILD)/corpus fuzz/corpus
