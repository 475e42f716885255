#include "framework/online/crash_reporting.hpp"

#include "engine/core/function_ref.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/services/crash_reporter.hpp"
#include "engine/text/strings.hpp"

namespace qtx {

using namespace engine;

namespace {

/// Other threads use it, so it cannot be a `System`.
struct StartState {
    std::mutex InitGate;
    std::shared_future<bool> _initTask;      ///< The attempt under way or the one that succeeded; else none.
    std::shared_ptr<CrashReporter> reporter; ///< Null until then.

    void settle(std::shared_ptr<CrashReporter> started) {
        const std::lock_guard lock(InitGate);
        if (!started)
            _initTask = {};
        reporter.swap(started);
    }
};

StartState& state() {
    static StartState instance;
    return instance;
}

/// The reporter goes with the engine that it belongs to.
struct ReporterRelease : System {
    ~ReporterRelease() override { state().settle(nullptr); }
};

std::shared_ptr<CrashReporter> startedReporter() noexcept {
    try {
        const std::shared_ptr<CrashReporter> reporter = CrashReporter::current();
        engineSystem<ReporterRelease>();
        return reporter && equalsIgnoringCase(reporter->start(), CrashReporter::available) ? reporter : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void InitializeInternalAsync(std::promise<bool>& result) {
    const std::shared_ptr<CrashReporter> reporter = startedReporter();
    state().settle(reporter);
    result.set_value(reporter != nullptr);
}

std::shared_ptr<CrashReporter> readyReporter() {
    const std::lock_guard lock(state().InitGate);
    return state().reporter;
}

void withReporter(FunctionRef<void(CrashReporter&)> call) noexcept {
    try {
        if (const std::shared_ptr<CrashReporter> reporter = readyReporter())
            call(*reporter);
    } catch (...) {
        // There is nowhere to report the reporter's own failure.
    }
}

bool readSwitch(bool (CrashReporter::*read)() const) {
    bool isOn = false;
    withReporter([&](CrashReporter& reporter) { isOn = (reporter.*read)(); });
    return isOn;
}

} // namespace

bool QTXCrashlytics::IsInitialized() {
    return readyReporter() != nullptr;
}

std::shared_future<bool> QTXCrashlytics::InitializeAsync() {
    std::unique_lock lock(state().InitGate);
    if (state()._initTask.valid())
        return state()._initTask;
    const auto result = std::make_shared<std::promise<bool>>();
    const std::shared_future<bool> task = state()._initTask = result->get_future();
    lock.unlock();

    if (Runtime::isMainThread())
        InitializeInternalAsync(*result);
    else
        Runtime::post([result] { InitializeInternalAsync(*result); });
    return task;
}

void QTXCrashlytics::Log(std::string_view message) {
    if (!message.empty())
        withReporter([&](CrashReporter& reporter) { reporter.addMessage(message); });
}

void QTXCrashlytics::LogException(const std::exception& exception) {
    withReporter([&](CrashReporter& reporter) { reporter.reportException(exception); });
}

void QTXCrashlytics::SetUserId(std::string_view userId) {
    withReporter([&](CrashReporter& reporter) { reporter.setUserId(userId); });
}

void QTXCrashlytics::SetCustomKey(std::string_view key, const CustomValue& value) {
    if (!key.empty())
        withReporter([&](CrashReporter& reporter) { reporter.setKey(key, value); });
}

bool QTXCrashlytics::IsCrashlyticsCollectionEnabled() {
    return readSwitch(&CrashReporter::isCollecting);
}

void QTXCrashlytics::setCrashlyticsCollectionEnabled(bool enabled) {
    withReporter([&](CrashReporter& reporter) { reporter.setCollecting(enabled); });
}

bool QTXCrashlytics::ReportUncaughtExceptionsAsFatal() {
    return readSwitch(&CrashReporter::countsUncaughtAsFatal);
}

void QTXCrashlytics::setReportUncaughtExceptionsAsFatal(bool fatal) {
    withReporter([&](CrashReporter& reporter) { reporter.setCountsUncaughtAsFatal(fatal); });
}

} // namespace qtx
