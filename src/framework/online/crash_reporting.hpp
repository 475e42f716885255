#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <variant>

namespace qtx {

/// The game's way to the crash reporter, from any thread. Until a start has succeeded, and for good if there is no
/// reporter, every call does nothing and the switches read false. Nothing here throws.
class QTXCrashlytics {
public:
    using CustomValue = std::variant<std::string, int, std::int64_t, float, double, bool>;

    static bool IsInitialized();
    static void Initialize() { InitializeAsync(); }
    /// Whether it is ready. Requests share one attempt; after a failed one the next request tries again. The attempt is
    /// made on the main thread, which must so never block on the result of another thread's request.
    static std::shared_future<bool> InitializeAsync();

    /// Goes into later reports. An empty message is dropped.
    static void Log(std::string_view message);
    /// Reports one that the game has survived.
    static void LogException(const std::exception& exception);
    static void SetUserId(std::string_view userId);
    /// An empty key is dropped.
    static void SetCustomKey(std::string_view key, const CustomValue& value);

    static bool IsCrashlyticsCollectionEnabled();
    static void setCrashlyticsCollectionEnabled(bool enabled);
    static bool ReportUncaughtExceptionsAsFatal();
    static void setReportUncaughtExceptionsAsFatal(bool fatal);
};

} // namespace qtx
