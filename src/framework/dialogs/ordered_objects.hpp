#pragma once

#include "engine/core/component.hpp"
#include "framework/dialogs/ordered_views_manager.hpp"

namespace qtx {

/// Makes its object an ordered view, which the stack switches off while another covers it.
class OrderedGameObject : public engine::Component, public IOrderedView {
public:
    int order = OrderedViewsManager::onTop;
    engine::Event<> OnShown;
    engine::Event<> OnHide;

    void OnVisibilityChanged(bool visible) override;

private:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { OrderedViewsManager::RemoveView(this); }

    bool naturalChange = true; ///< False while it is the stack that switches the object.
};

class IExternalLinkView {
public:
    virtual bool IsStatic() const = 0;
    virtual void Show(bool visible) = 0;

protected:
    ~IExternalLinkView() = default;
};

/// An ordered view that only raises events. Obsolete: "Better use Ordered Game Object instead."
class ExternalLinkComponent : public engine::Component, public IOrderedView, public IExternalLinkView {
public:
    bool is_static = false; ///< It lies below the dialogs, in place of going on top.
    engine::Event<> OnExternalLinkHide;
    engine::Event<> OnExternalLinkShow;

    bool IsStatic() const override { return is_static; }
    void Show(bool visible) override { OnVisibilityChanged(visible); }
    void OnVisibilityChanged(bool visible) override { (visible ? OnExternalLinkShow : OnExternalLinkHide).raise(); }

private:
    void onEnable() override;
    void onDisable() override { OrderedViewsManager::RemoveView(this); }
};

/// Without effect: the ordered views have taken its place.
namespace ExternalLinksManager {
inline void AddLink(IExternalLinkView&) {}
inline void DeleteLink(IExternalLinkView&) {}
} // namespace ExternalLinksManager

} // namespace qtx
