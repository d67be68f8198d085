#pragma once
// The one current instance of a replaceable service (message boxes, dialogs,
// printer set-up): created as Default on first use, replaced by install(),
// which hands back the previous one so a test can put it back.

#include <memory>
#include <utility>

namespace platform {

template <class Service, class Default>
class ServiceSlot {
public:
    static Service& current() { return *slot(); }
    static std::shared_ptr<Service> install(std::shared_ptr<Service> service)
    {
        auto previous = std::move(slot());
        slot() = std::move(service);
        return previous;
    }

private:
    static std::shared_ptr<Service>& slot()
    {
        static std::shared_ptr<Service> service = std::make_shared<Default>();
        return service;
    }
};

} // namespace platform
