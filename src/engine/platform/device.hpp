#pragma once

#include "engine/core/event.hpp"

#include <optional>
#include <string>

namespace engine {

enum class Platform { Android, IPhone, Desktop, Editor };
enum class Reachability { NotReachable, CarrierNetwork, LocalNetwork };

/// A phone's audio service, by its platform's own numbers.
struct AudioService {
    int musicStream = 3; ///< The platform's number for the stream that music plays on.
    int silentMode = 0;  ///< Its numbers for the ringer's modes.
    int vibrateMode = 1;
    int ringerMode = 2;      ///< The ringer's mode now; neither of the two above is the normal one.
    int musicVolume = 15;    ///< The music stream's volume, in the steps of the device's own control.
    int musicVolumeMax = 15; ///< Its loudest step; a platform that answers 0 has nothing to measure by.
};

/// What the game knows of the machine and of itself. The defaults are a plain phone's, and any field may be set.
struct DeviceInfo {
    Platform platform = Platform::Android; ///< Whose rules the game follows; `Device::detect` leaves it alone.
    std::string applicationName = "Dentworks";
    std::string applicationId = "org.dentworks.game";
    std::string applicationVersion = "1.0.0";
    std::string engineVersion = "1.0.0";
    bool isDevelopmentBuild = false; ///< Makes the log more talkative.

    std::string language = "English"; ///< The user's language by its English name; empty if it is not known.
    std::string model = "Generic phone";
    std::string operatingSystem = "Linux";
    std::string processor = "Generic processor";
    int processorCount = 4;
    int processorMegahertz = 2000; ///< 0 if not known.
    int memoryMegabytes = 4096;
    std::string graphicsDevice = "None"; ///< Set by the renderer.
    int graphicsMemoryMegabytes = 0;     ///< 0 if not known.

    Reachability reachability = Reachability::LocalNetwork;
    /// Only an Android phone lends its audio service to the game; `Device::detect` takes it away on a desktop.
    std::optional<AudioService> audioService = AudioService{};

    bool isMobile() const { return platform == Platform::Android || platform == Platform::IPhone; }
    bool isEditor() const { return platform == Platform::Editor; }
};

/// The machine under the game. Until `detect` is called it is make-believe, and nothing here reaches outside.
class Device {
public:
    static DeviceInfo& info();
    /// Fills the record from the real machine, keeps its reachability up to date, and connects the clipboard and the
    /// opening of addresses to the desktop's.
    static void detect();

    static std::string clipboard();
    static void setClipboard(const std::string& text);

    /// Hands a web, mail or store address to the application that the user has for it. Any other kind is refused with a
    /// warning, since addresses may come from a server.
    static bool openUrl(const std::string& url);
    /// Raised for each address that `openUrl` accepts.
    static Event<const std::string&>& urlOpened();
};

/// "Russian" for "ru", "ru-RU" or "ru_RU.UTF-8"; empty for a language that is not known.
std::string languageOfLocale(std::string_view locale);

} // namespace engine
