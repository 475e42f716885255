/*
 * Keeps a stock of prefab copies for each tag and hands out an inactive one on request. Pools come
 * from the configured list at creation or from AddObjToPool later, and both ways lead through
 * build(). A copy counts as free whenever it is inactive, so deactivating it is what returns it to
 * its pool.
 */
#include "framework/utils/object_pool.hpp"

#include "engine/core/log.hpp"

namespace qtx {

using namespace engine;

void ObjectPool::onCreate() {
    if (!instance)
        instance = this;
    FillPool();
}

void ObjectPool::FillPool() {
    // A copy of the list: the hooks of a pooled object may add pools.
    for (const Pool& pool : std::vector(_pools))
        build(pool, WakeCopies::No);
}

void ObjectPool::AddObjToPool(const std::string& Tag, const engine::Prefab& Prefab, int Size) {
    // A known tag is ignored here, before build() would throw for it, and the first prefab and
    // size stay.
    if (std::ranges::find(_pools, Tag, &Pool::tag) != _pools.end())
        return;
    // Waking copies in build() can run hooks that add pools, and growth of the list would
    // invalidate a reference into it.
    const Pool pool{Tag, Prefab, Size};
    _pools.push_back(pool);
    build(pool, WakeCopies::Yes);
}

void ObjectPool::build(const Pool& pool, WakeCopies wake) {
    if (_poolDictionary.contains(pool.tag))
        throw std::invalid_argument(fmt::format("There is already a pool with tag {}", pool.tag));

    Stock stock{pool.prefab, pool.root ? *pool.root : Object::create(pool.tag)};
    if (_poolGORoot)
        stock.root->transform().setParent(&_poolGORoot->transform());
    for (int i = 0; i < pool.size; ++i) {
        Object& copy = addCopy(stock);
        copy.name += fmt::format("  {}", i);
        if (wake == WakeCopies::Yes)
            copy.setActive(true);
        copy.setActive(false);
    }
    // Stored only when complete, so a hook that spawns this tag during the build finds no pool
    // yet.
    _poolDictionary.emplace(pool.tag, std::move(stock));
}

Object* ObjectPool::SpawnFromPool(std::string_view tag, Vec3 position, Quat rotation, Transform* root) {
    return spawn(tag, Pose{position, rotation}, root);
}

Object* ObjectPool::SpawnFromPool(std::string_view tag, Transform* root) {
    return spawn(tag, std::nullopt, root);
}

Object* ObjectPool::spawn(std::string_view tag, const std::optional<Pose>& pose, Transform* root) {
    const auto found = _poolDictionary.find(tag);
    if (found == _poolDictionary.end()) {
        Log::info("Pool with tag {} dosn't exist", tag);
        return nullptr;
    }
    Object& copy = freeCopy(found->second);
    copy.transform().setParent(root);
    copy.setActive(true);
    if (pose)
        copy.transform().setPose(*pose);
    // Comes last, so that the hook sees the copy active, under its new parent and in its final
    // pose.
    if (IPoolObject* pooled = copy.get<IPoolObject>())
        pooled->OnObjectSpawn();
    return &copy;
}

std::vector<Ref<Object>> ObjectPool::CheckNullElement(std::string_view tag) {
    // An unknown tag throws here, whereas spawn() logs it and gives null.
    std::vector<Ref<Object>>& copies = _poolDictionary.at(std::string(tag)).copies;
    std::erase(copies, nullptr);
    return copies;
}

Object& ObjectPool::addCopy(Stock& stock) {
    Object& copy = stock.prefab.instantiate();
    if (stock.root)
        copy.transform().setParent(&stock.root->transform());
    stock.copies.emplace_back(copy);
    return copy;
}

Object& ObjectPool::freeCopy(Stock& stock) {
    // References to destroyed copies must go first, because the search below dereferences each
    // one.
    std::erase(stock.copies, nullptr);
    const auto idle = std::ranges::find_if_not(stock.copies, [](const Ref<Object>& copy) { return copy->isActive(); });
    // The pool grows when all are in use: with a size of 2 and both active, the next spawn makes a
    // third copy, which stays in the stock.
    return idle != stock.copies.end() ? **idle : addCopy(stock);
}

} // namespace qtx
