#pragma once

#include <memory>
#include <utility>

namespace bv::platform {

// Holds the process-wide instance of a replaceable service (launcher, help, dialogs, the
// registry). The real implementation is made on first use; tests swap in a fake with Set.
// GUI thread only.
template <class Service> class ServiceSlot
{
public:
    using Factory = std::unique_ptr<Service> (*)();

    explicit ServiceSlot(Factory makeDefault) : FMakeDefault(makeDefault) {}

    Service &Get()
    {
        if (!FService)
            FService = FMakeDefault();
        return *FService;
    }

    // Installs a replacement and hands back the previous instance (null when none had been
    // made yet). Installing null makes the next Get create the real implementation again.
    std::unique_ptr<Service> Set(std::unique_ptr<Service> service)
    {
        std::swap(FService, service);
        return service;
    }

private:
    Factory FMakeDefault;
    std::unique_ptr<Service> FService;
};

// The slot of a service whose real implementation is Impl, made with its default constructor.
template <class Service, class Impl> ServiceSlot<Service> &DefaultServiceSlot()
{
    static ServiceSlot<Service> slot([]() -> std::unique_ptr<Service> { return std::make_unique<Impl>(); });
    return slot;
}

// Installs a service through its setter for the lifetime of the object and puts the previous
// one back afterwards; gives access to the installed implementation (usually a fake).
template <class Service, class Impl> class ScopedService
{
public:
    using Setter = std::unique_ptr<Service> (*)(std::unique_ptr<Service>);

    ScopedService(Setter set, std::unique_ptr<Impl> impl)
        : FSet(set), FImpl(impl.get()), FPrevious(set(std::move(impl)))
    {
    }
    ~ScopedService() { FSet(std::move(FPrevious)); }
    ScopedService(const ScopedService &) = delete;
    ScopedService &operator=(const ScopedService &) = delete;

    Impl &operator*() const { return *FImpl; }
    Impl *operator->() const { return FImpl; }

private:
    Setter FSet;
    Impl *FImpl;
    std::unique_ptr<Service> FPrevious;
};

} // namespace bv::platform
