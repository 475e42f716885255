/*
 * Formats and logs caught exceptions, and shortens type names for the messages.
 */
#include "framework/services/catched_exception.hpp"

#include "engine/core/log.hpp"

namespace qtx {

CatchedException::CatchedException(std::string_view prefix, const std::exception& e)
    : runtime_error(fmt::format("{} {} - {}", prefix, shortTypeName(typeid(e)), e.what())) {}

void CatchedException::Log(std::string_view prefix, const std::exception& e) {
    engine::Log::write(engine::LogLevel::Error, CatchedException(prefix, e).what());
}

void CatchedException::LogCurrent(std::string_view prefix) {
    try {
        // Rethrows to find out the type. Outside a catch block there is nothing to rethrow, and
        // the program would terminate.
        throw;
    } catch (const std::exception& e) {
        Log(prefix, e);
    } catch (...) {
        engine::Log::caughtException(prefix);
    }
}

std::string shortTypeName(const std::type_info& type) {
    const std::string name = engine::readableName(type);
    // Searching back from '<' passes over scopes in template arguments, so "qtx::Box<std::string>"
    // gives "Box<std::string>".
    const std::size_t lastScope = name.rfind("::", name.find('<'));
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

} // namespace qtx
