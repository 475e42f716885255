/*
 * Keeps the record of the machine, and links the clipboard and the opening of addresses to the
 * desktop. All of it lives in one engine system, whose `real` flag parts the make-believe device
 * from the true one. `Device::detect` sets the flag and fills the record from the kernel's files,
 * SDL and the environment; from then on the input poll refreshes the reachability. Clipboard and
 * address calls reach SDL only when its video part is running as well.
 */
#include "engine/platform/device.hpp"

#include "engine/core/log.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/files.hpp"
#include "engine/text/strings.hpp"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

namespace engine {
namespace {

constexpr double reachabilityInterval = 3; // Seconds.

struct Language {
    std::string_view code;
    std::string_view name;
};

// Codes are in lower case, since `languageOfLocale` lowers what it looks up. The last two are the
// locales of a system with no language set, which count as English.
constexpr auto languages = std::to_array<Language>({
    {"af", "Afrikaans"},  {"ar", "Arabic"},        {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},        {"de", "German"},
    {"el", "Greek"},      {"en", "English"},       {"es", "Spanish"},       {"et", "Estonian"},
    {"eu", "Basque"},     {"fi", "Finnish"},       {"fil", "Filipino"},     {"fo", "Faroese"},
    {"fr", "French"},     {"he", "Hebrew"},        {"hi", "Hindi"},         {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"is", "Icelandic"},     {"it", "Italian"},       {"ja", "Japanese"},
    {"kk", "Kazakh"},     {"ko", "Korean"},        {"lt", "Lithuanian"},    {"lv", "Latvian"},
    {"nb", "Norwegian"},  {"nl", "Dutch"},         {"nn", "Norwegian"},     {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},     {"sv", "Swedish"},       {"th", "Thai"},
    {"tl", "Filipino"},   {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
    {"zh", "Chinese"},    {"bs", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"c", "English"},     {"posix", "English"},
});

// The variables are in the order of precedence that POSIX gives them, and an empty one counts as
// unset. The view points into the environment, so use it before the environment changes.
std::string_view userLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* locale = std::getenv(variable); locale && *locale)
            return locale;
    return "C";
}

// A file that cannot be read gives an empty string, which `detectHardware` takes as its cue to
// fall back on what `uname` says.
std::string systemText(const char* file) {
    const Result<std::string> text = Files::read(file);
    return text ? std::string(trim(*text)) : std::string();
}

/// The value of the first line "name : value".
std::string_view valueOf(std::string_view text, std::string_view name) {
    // A missing name makes the inner search return `npos`, from which the outer one finds nothing
    // either, so the result is empty. From "cpu MHz : 2400.5" it is "2400.5". The result is a view
    // into `text`, which must outlive it.
    const std::size_t colon = text.find(':', text.find(name));
    return colon == text.npos ? "" : trim(text.substr(colon + 1, text.find('\n', colon) - colon));
}

void detectHardware(DeviceInfo& info) {
    utsname system{};
    uname(&system);
    info.operatingSystem = fmt::format("{} {}", system.sysname, system.release);
    info.model = systemText("/sys/devices/virtual/dmi/id/product_name");
    if (info.model.empty())
        info.model = fmt::format("{} {}", system.sysname, system.machine);

    const std::string processors = systemText("/proc/cpuinfo");
    info.processor = valueOf(processors, "model name");
    if (info.processor.empty())
        info.processor = system.machine;
    // The fraction is dropped, so 2400.5 becomes 2400; a missing or unreadable value becomes 0,
    // which stands for unknown.
    info.processorMegahertz = static_cast<int>(parseFloat(valueOf(processors, "cpu MHz")).value_or(0));
    info.processorCount = SDL_GetCPUCount();
    info.memoryMegabytes = SDL_GetSystemRAM();
}

/// By the network interfaces that are up; nothing is sent.
Reachability detectReachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return Reachability::NotReachable;
    Reachability best = Reachability::NotReachable;
    for (const ifaddrs* each = interfaces; each; each = each->ifa_next) {
        // An interface without an address has a null `ifa_addr`.
        const int family = each->ifa_addr ? each->ifa_addr->sa_family : AF_UNSPEC;
        if ((family != AF_INET && family != AF_INET6) || !(each->ifa_flags & IFF_RUNNING) ||
            (each->ifa_flags & IFF_LOOPBACK))
            continue;
        const std::string_view name = each->ifa_name;
        const bool modem = name.starts_with("ww") || name.starts_with("rmnet");
        // Relies on the order of the enumerators: with both a modem and a local network up, the
        // larger value, `LocalNetwork`, wins. Reordering `Reachability` would change the answer.
        best = std::max(best, modem ? Reachability::CarrierNetwork : Reachability::LocalNetwork);
    }
    freeifaddrs(interfaces);
    return best;
}

bool isOpenable(std::string_view url) {
    constexpr std::array schemes{"http://", "https://", "mailto:", "market://", "itms-apps://"};
    const std::string lowered = toLower(url);
    return std::ranges::any_of(schemes, [&](const char* scheme) { return lowered.starts_with(scheme); }) &&
           std::ranges::none_of(url, [](unsigned char byte) { return byte < ' '; });
}

struct DeviceState : System {
    DeviceInfo info;
    bool real = false;
    double nextReachabilityCheck = 0;
    std::string clipboard;
    Event<const std::string&> urlOpened;

    // SDL's clipboard belongs to its video part, so being on a real machine is not enough.
    bool hasDesktop() const { return real && SDL_WasInit(SDL_INIT_VIDEO); }

    void pollInput() override {
        if (!real || Time::real() < nextReachabilityCheck)
            return;
        nextReachabilityCheck = Time::real() + reachabilityInterval;
        // Once the device is real, this overwrites any reachability that was set by hand.
        info.reachability = detectReachability();
    }
};

DeviceState& state() {
    return engineSystem<DeviceState>();
}

} // namespace

DeviceInfo& Device::info() {
    return state().info;
}

void Device::detect() {
    state().real = true;
    detectHardware(info());
    info().language = languageOfLocale(userLocale());
    info().reachability = detectReachability();
    info().audioService.reset();
}

std::string Device::clipboard() {
    if (!state().hasDesktop())
        return state().clipboard;
    // SDL hands over a copy that the caller must release with `SDL_free`.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void Device::setClipboard(const std::string& text) {
    // Kept even when the desktop gets the text too, so that `clipboard` has it to give whenever
    // there is no desktop to ask.
    state().clipboard = text;
    if (state().hasDesktop())
        SDL_SetClipboardText(text.c_str());
}

bool Device::openUrl(const std::string& url) {
    if (!isOpenable(url)) {
        Log::warning("Refused to open the address \"{}\"", url);
        return false;
    }
    // Raised before the opener is tried, so handlers hear of an address even if opening it then
    // fails. Without a desktop this is all that happens, and the call succeeds.
    urlOpened().raise(url);
    // SDL starts the opener directly, with the address as its one argument.
    if (state().hasDesktop() && SDL_OpenURL(url.c_str()) != 0) {
        Log::warning("Cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

Event<const std::string&>& Device::urlOpened() {
    return state().urlOpened;
}

std::string languageOfLocale(std::string_view locale) {
    // Cuts at the first separator: "ru_RU.UTF-8" gives "ru" and "C.UTF-8" gives "c". Without a
    // separator the whole text is the code.
    const std::string code = toLower(locale.substr(0, locale.find_first_of("_-.@")));
    const auto found = std::ranges::find(languages, code, &Language::code);
    return found == languages.end() ? std::string() : std::string(found->name);
}

} // namespace engine
