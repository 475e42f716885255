// Feeds one reader damaged copies of the files that the game writes, for a while, and keeps the input that broke it.
//
//   dentworks-fuzz READER [--seconds N] [--seed N] [--out FOLDER]   mutate and read until the time is up
//   dentworks-fuzz READER --input FILE                             read one file, as a found input is checked again
//   dentworks-fuzz READER --seeds FOLDER                           write the reader's seed files
//
// Build it with the `sanitize` preset, so that a bad read, an overflow or an undefined operation stops it too.

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/files.hpp"
#include "fuzz/readers.hpp"

#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_set_death_callback(void (*callback)());
// An allocation beyond what any file of ours needs counts as a fault; an undefined operation stops the run through
// the handler below, which keeps the input.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=0:max_allocation_size_mb=1024";
}
extern "C" const char* __ubsan_default_options() {
    return "abort_on_error=1:print_stacktrace=1";
}
#endif

namespace {

using namespace std::chrono;

constexpr unsigned hangSeconds = 10; ///< One read that takes longer counts as a hang.
constexpr std::size_t maxInput = 1 << 20;

// Where the input under test goes when the process dies; set up before any input runs.
std::string pending;
std::string crashFile;

void keepPending() {
    if (crashFile.empty()) // The input came from a file already.
        return;
    if (FILE* file = std::fopen(crashFile.c_str(), "wb")) {
        std::fwrite(pending.data(), 1, pending.size(), file);
        std::fclose(file);
        fmt::print(stderr, "The input that broke the reader is in {}\n", crashFile);
    }
}

void onFatalSignal(int signal) {
    keepPending();
    fmt::print(stderr, "{}\n", signal == SIGALRM ? "The reader hung." : strsignal(signal));
    ::signal(signal, SIG_DFL);
    raise(signal == SIGALRM ? SIGABRT : signal);
}

class Mutator {
public:
    Mutator(const std::vector<std::string>& seeds, const std::vector<std::string>& tokens, unsigned seed)
        : seeds_(seeds), tokens_(tokens), random_(seed) {}

    /// A seed with one to eight changes: bits flipped, bytes set, cut short, pieces cut out, repeated, spliced from
    /// another seed, or format tokens and awkward numbers dropped in.
    std::string next() {
        std::string bytes = pick(seeds_);
        const int changes = 1 + below(8);
        for (int i = 0; i < changes; ++i)
            change(bytes);
        if (bytes.size() > maxInput)
            bytes.resize(maxInput);
        return bytes;
    }

private:
    int below(std::size_t count) { return count ? static_cast<int>(random_() % count) : 0; }
    const std::string& pick(const std::vector<std::string>& from) { return from[below(from.size())]; }
    std::size_t place(const std::string& bytes) { return static_cast<std::size_t>(below(bytes.size() + 1)); }
    /// Mostly short, sometimes long.
    std::size_t length(const std::string& bytes) {
        const std::size_t most = below(4) ? 16 : bytes.size();
        return 1 + static_cast<std::size_t>(below(most + 1));
    }

    void change(std::string& bytes) {
        switch (below(9)) {
        case 0:
            if (!bytes.empty())
                bytes[place(bytes) % bytes.size()] ^= static_cast<char>(1 << below(8));
            break;
        case 1:
            if (!bytes.empty())
                bytes[place(bytes) % bytes.size()] = static_cast<char>(random_());
            break;
        case 2:
            bytes.resize(place(bytes));
            break;
        case 3: {
            const std::size_t at = place(bytes);
            bytes.erase(at, length(bytes));
            break;
        }
        case 4: { // A field or a run of fields repeated, up to a few hundred times.
            const std::size_t at = place(bytes);
            const std::string piece = bytes.substr(at, length(bytes));
            const int times = below(4) ? 1 + below(4) : 1 + below(400);
            for (int i = 0; i < times && bytes.size() < maxInput; ++i)
                bytes.insert(at, piece);
            break;
        }
        case 5: { // Another seed's piece, dropped anywhere.
            const std::string& other = pick(seeds_);
            const std::size_t from = place(other);
            bytes.insert(place(bytes), other.substr(from, length(other)));
            break;
        }
        case 6:
        case 7:
            if (!tokens_.empty())
                bytes.insert(place(bytes), pick(tokens_));
            break;
        default: { // Digits changed into an awkward number.
            static const std::vector<std::string> numbers{"0",    "-1",     "2147483647", "-2147483648", "4294967296",
                                                          "1e39", "-1e400", "nan",        "0.0000001",   "65536"};
            const std::size_t at = bytes.find_first_of("0123456789", place(bytes));
            if (at != std::string::npos)
                bytes.replace(at, bytes.find_first_not_of("0123456789.", at) - at, pick(numbers));
            break;
        }
        }
    }

    const std::vector<std::string>& seeds_;
    const std::vector<std::string>& tokens_;
    std::mt19937 random_;
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream input(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

int usage() {
    std::string names;
    for (const fuzz::Reader& reader : fuzz::readers())
        names += " " + reader.name;
    fmt::print(stderr,
               "dentworks-fuzz READER [--seconds N] [--seed N] [--out FOLDER] | --input FILE | --seeds FOLDER\n"
               "Readers:{}\n",
               names);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    const auto reader = std::ranges::find(fuzz::readers(), std::string_view(argv[1]), &fuzz::Reader::name);
    if (reader == fuzz::readers().end())
        return usage();

    double seconds = 60;
    unsigned seed = std::random_device()();
    std::filesystem::path out = ".", input, seedFolder;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--seconds")
            seconds = std::stod(argv[i + 1]);
        else if (option == "--seed")
            seed = static_cast<unsigned>(std::stoul(argv[i + 1]));
        else if (option == "--out")
            out = argv[i + 1];
        else if (option == "--input")
            input = argv[i + 1];
        else if (option == "--seeds")
            seedFolder = argv[i + 1];
        else
            return usage();
    }

    // A reader that logs what it refuses does so for every input: only the verdict matters here.
    engine::Log::setConsoleLevel(engine::LogLevel::Error);
    // Some readers keep what they refuse in the cache folder, which is the engine's.
    engine::Runtime runtime;
    engine::Files::setDataFolder(fuzz::scratchFolder() / "data").orThrow();
    std::filesystem::create_directories(out);
    if (input.empty())
        crashFile = (out / fmt::format("crash-{}-{}", reader->name, seed)).string();
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM})
        ::signal(signal, onFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(keepPending);
#endif

    if (!input.empty()) {
        pending = readFile(input);
        alarm(hangSeconds);
        reader->read(pending);
        fmt::print("{}: {} bytes read\n", reader->name, pending.size());
        return 0;
    }

    const std::vector<std::string> seeds = reader->seeds();
    if (!seedFolder.empty()) {
        std::filesystem::create_directories(seedFolder);
        for (std::size_t i = 0; i < seeds.size(); ++i)
            std::ofstream(seedFolder / fmt::format("{}-{}", reader->name, i), std::ios::binary) << seeds[i];
        return 0;
    }

    // The seeds themselves must read cleanly, or every mutation would only find the same fault.
    for (const std::string& bytes : seeds) {
        pending = bytes;
        reader->read(bytes);
    }

    Mutator mutator(seeds, reader->tokens, seed);
    const auto start = steady_clock::now();
    const auto end = start + duration_cast<steady_clock::duration>(duration<double>(seconds));
    long runs = 0;
    duration<double> slowest{};
    while (steady_clock::now() < end) {
        pending = mutator.next();
        const auto before = steady_clock::now();
        alarm(hangSeconds);
        reader->read(pending);
        alarm(0);
        slowest = std::max(slowest, duration<double>(steady_clock::now() - before));
        ++runs;
    }
    const double took = duration<double>(steady_clock::now() - start).count();
    fmt::print("{}: seed {}, {} runs in {:.0f} s ({:.0f} a second), slowest {:.1f} ms, clean\n", reader->name, seed,
               runs, took, runs / took, slowest.count() * 1000);
    return 0;
}
