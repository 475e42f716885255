#pragma once

#include "engine/core/log.hpp"
#include "engine/platform/services/rolling_file.hpp"

#include <deque>
#include <map>
#include <mutex>
#include <variant>

namespace engine {

/// Somewhere that crashes and exceptions are reported to, each with the keys and messages that led up to it. Once it
/// has started, any thread may use it.
class CrashReporter {
public:
    using KeyValue = std::variant<std::string, int, std::int64_t, float, double, bool>;

    static constexpr std::string_view available = "Available";

    virtual ~CrashReporter() = default;

    /// Unless another, or none, has been installed: a `LocalCrashReporter` on `LocalCrashReporter::usualFile()`.
    static std::shared_ptr<CrashReporter> current();
    static void install(std::shared_ptr<CrashReporter> reporter);

    /// `available` if it is now watching; else the reason why not.
    virtual std::string start() = 0;

    virtual void addMessage(std::string_view message) = 0;
    virtual void setUserId(std::string_view id) = 0;
    virtual void setKey(std::string_view key, const KeyValue& value) = 0;
    /// For one that the game has survived.
    virtual void reportException(const std::exception& exception) = 0;

    /// While it is not, nothing is reported.
    virtual bool isCollecting() const = 0;
    virtual void setCollecting(bool collecting) = 0;
    /// How an exception that only the engine has caught is filed.
    virtual bool countsUncaughtAsFatal() const = 0;
    virtual void setCountsUncaughtAsFatal(bool fatal) = 0;
};

/// Keeps reports on this machine, as plain text. Only one at a time may be started.
class LocalCrashReporter final : public CrashReporter {
public:
    static constexpr std::size_t sizeLimit = 256 << 10; ///< Bytes, as for any `RollingFile`.
    static constexpr std::size_t messageLimit = 32;     ///< The latest so many go into a report.
    static constexpr std::size_t lineLimit = 200;       ///< Bytes of one message or key.

    explicit LocalCrashReporter(std::filesystem::path file) : file_{std::move(file), sizeLimit} {}
    ~LocalCrashReporter() override;

    /// "crash_reports.txt" in the data folder.
    static std::filesystem::path usualFile();

    std::string start() override;
    void addMessage(std::string_view message) override;
    void setUserId(std::string_view id) override;
    void setKey(std::string_view key, const KeyValue& value) override;
    void reportException(const std::exception& exception) override;
    bool isCollecting() const override;
    void setCollecting(bool collecting) override;
    bool countsUncaughtAsFatal() const override;
    void setCountsUncaughtAsFatal(bool fatal) override;

private:
    void onLogLine(LogLevel level, std::string_view line);
    // These need the lock.
    void write(std::string_view kind, std::string_view what) const;
    std::string circumstances() const;
    void prepareForCrash() const;

    const RollingFile file_;
    mutable std::mutex mutex_;
    bool started_ = false;
    bool collecting_ = true;
    bool uncaughtIsFatal_ = false;
    std::string userId_;
    std::map<std::string, std::string> keys_;
    std::deque<std::string> messages_;
    std::string lastUncaught_;
};

} // namespace engine
