#pragma once

#include "engine/core/routine.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/text/enum_names.hpp"

#include <array>
#include <filesystem>
#include <map>

namespace engine {

/// Texts by key, which the game's operator can change without a new build. Main thread only.
class RemoteConfigService {
public:
    struct Settings {
        int fetchTimeout = 60'000;    ///< Milliseconds after which a fetch fails.
        int minimumFetchInterval = 0; ///< Milliseconds for which a successful fetch serves later ones too.
    };

    enum class Source { Static, Default, Remote };

    struct Value {
        std::string text;
        Source source = Source::Static; ///< `Static` for a key that nobody has defined.
    };

    struct FetchInfo {
        bool succeeded = false;
        Instant time;
    };

    using Texts = std::map<std::string, std::string, std::less<>>;

    Settings settings;
    Texts defaults; ///< For the keys that the operator has not defined.

    virtual ~RemoteConfigService() = default;

    /// Unless another has been installed, a `LocalRemoteConfig` on `LocalRemoteConfig::usualFile()`.
    static RemoteConfigService& current();
    static void install(std::unique_ptr<RemoteConfigService> service);

    /// Whether there is anything to fetch from.
    virtual bool isReachable() const = 0;
    /// Throws if it fails, and the values stay as they were.
    Routine fetchAndActivate();
    const FetchInfo& lastFetch() const { return lastFetch_; }

    Value value(std::string_view key) const;
    std::map<std::string, Value> allValues() const;

private:
    /// Fills `texts` with all that the operator has defined, or throws.
    virtual Routine fetch(Texts& texts) = 0;

    Texts remote_;
    FetchInfo lastFetch_;
};

constexpr auto enumNames(RemoteConfigService::Source) {
    using enum RemoteConfigService::Source;
    return std::to_array<EnumName<RemoteConfigService::Source>>(
        {{Static, "static"}, {Default, "default"}, {Remote, "remote"}});
}

/// Takes the operator's values from a file on this machine, and is out of reach while there is none. The file is one
/// JSON object; a value that is not a string stands for its own JSON text:
///
///     {"InterstitialTimer_cfg": {"FirstTimer": 90, "NextTimer": 45}}
class LocalRemoteConfig final : public RemoteConfigService {
public:
    static constexpr std::size_t sizeLimit = 1 << 20; ///< Bytes.
    static constexpr int depthLimit = 32;             ///< Objects and lists inside one another.

    explicit LocalRemoteConfig(std::filesystem::path file) : file_(std::move(file)) {}

    /// "remote_config.json" in the data folder.
    static std::filesystem::path usualFile();

    bool isReachable() const override;

    /// The texts of a file's keys: a string as it stands, anything else as JSON. Throws if the text is not a JSON
    /// object, or is nested deeper than `depthLimit`; `name` says which file in the message.
    static Texts read(std::string_view json, std::string_view name);

private:
    Routine fetch(Texts& texts) override;

    std::filesystem::path file_;
};

} // namespace engine
