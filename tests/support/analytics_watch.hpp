#pragma once

#include <memory>
#include <string>
#include <vector>

namespace support {

/// Stands in for the product's analytics service, from now until the running `World` ends. Screen views are left out,
/// and so is the report of the device that the first start sends, unless it is asked for.
class AnalyticsWatch {
public:
    explicit AnalyticsWatch(bool withDeviceInfo = false);

    /// The events since the last call, each like `user_level Source="X2" level=3`.
    std::vector<std::string> take() const;

private:
    std::shared_ptr<std::vector<std::string>> events_;
};

} // namespace support
