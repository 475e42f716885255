#pragma once

#include "framework/scene_flow/loadables/loadable.hpp"
#include "framework/scene_flow/offers/scene_offer.hpp"

#include <optional>

namespace qtx {

/// A load that runs once: in the background, in the next transition, or in the first transition to a scene that needs
/// it. It is done when its instruction ends, also by an exception, which is logged.
class LoadableObject : public ILoadable, public ISceneOffer, public std::enable_shared_from_this<LoadableObject> {
public:
    enum LoadMode : std::uint8_t { modeNotLoad = 0, modeLoadAsync = 1, modeLoadForNextScene = 2 };
    class LoadableEnumerator;

    LoadableObject& LoadForNextScene();
    LoadableObject& Preload() { return LoadForNextScene(); }
    LoadableObject& SetNecessaryAll() { return LoadForNextScene(); }
    LoadableObject& LoadAsync();
    /// In the boot scene it is left to the first transition; elsewhere it starts now and the next transition waits.
    LoadableObject& LoadOnZeroScene();
    /// Joins a transition to any of `scenes`, or to any scene at all if that is empty.
    LoadableObject& SetNecessaryFor(SceneSet scenes);
    LoadableObject& ClearNecessaryAll();

    /// How it was last started.
    LoadMode loadMode() const { return loadMode_; }
    /// The identifier is a well-formed https address.
    bool IsValidURL() const;
    /// "1.5/3 Kb": both in the unit that suits `total`.
    static std::string BytesToString(std::int64_t current, std::int64_t total);
    static engine::Routine WaitUntilDone(std::shared_ptr<const ILoadable> loadable);

    std::string identifier() const final { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
    bool isDone() const final { return done_; }
    std::string GetProgressBytesString() const override;
    /// Starts the load unless it is under way, and waits for it.
    engine::Routine GetEnumerator() final;
    void Dispose() override { done_ = true; }

    bool IsEmpty() const final { return false; }
    bool IsValid() const final { return !done_ && dependent_scenes; }
    int priority() const final { return 40; }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) final;
    bool CanBeShown(const std::string&, const std::string&) const final { return false; }
    const SceneSet* ScenesList() const final { return dependent_scenes ? &*dependent_scenes : nullptr; }
    std::string OfferScene() const final { return {}; }
    int type() const final { return plainType; }

protected:
    explicit LoadableObject(std::string identifier) : identifier_(std::move(identifier)) {}

    virtual engine::Routine GetInstruction() = 0;

    std::int64_t content_length = 0; ///< Bytes; 0 if not known.

private:
    static engine::Routine GetDefaultLoader(std::shared_ptr<LoadableObject> self);

    std::string identifier_;
    bool done_ = false;
    LoadMode loadMode_ = modeNotLoad;
    bool loadPrepared = false;                ///< The instruction has been started.
    std::optional<SceneSet> dependent_scenes; ///< Absent unless it was made necessary for some scenes.
};

/// Makes a loadable of any routine.
class LoadableObject::LoadableEnumerator final : public LoadableObject {
public:
    LoadableEnumerator(engine::Routine instruction, std::string identifier)
        : LoadableObject(std::move(identifier)), instruction(std::move(instruction)) {}

    /// It cannot be measured, so it runs round and round.
    float progress() const override;

private:
    engine::Routine GetInstruction() override { return std::move(instruction); }

    engine::Routine instruction;
};

} // namespace qtx
