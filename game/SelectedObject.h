// SelectedObject: what lies under the mouse this frame, the object the left button went down on, and
// the hit tests of land tiles.
//
// One holder per game scene, shown to the objects and windows of its world
// (Of). The references own nothing: the drawing and hit tests
// compare them by identity, and an object forgets itself in every live holder
// when it is freed, so none of them ever dangles.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/YOffsets.h"
#include "platform/Point.h"

class BaseGameObject;
class Entity;
class GameObject;
class Item;
class World;

class SelectedObject {
public:
    static constexpr std::int32_t LandSize = 44;

    SelectedObject();
    ~SelectedObject();
    // Every holder is known to Forget by its address.
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

    // The object under the mouse: a game object found by the world drawing, an overhead text,
    // or the entity behind the window picture under the mouse.
    BaseGameObject* MouseOverObject = nullptr;
    // MouseOverObject when the left button went down in the world view.
    BaseGameObject* MouseDownObject = nullptr;
    // The entity whose health-bar window is under the mouse.
    Entity* MouseOverHealthBar = nullptr;
    // The container whose container window is under the mouse.
    Item* MouseOverContainer = nullptr;
    // The corpse whose grid-loot window is under the mouse.
    Item* MouseOverCorpse = nullptr;
    // The mesh quad the game scene lit up last frame; kept here so that its end clears it.
    BaseGameObject* HighlightedObject = nullptr;
    // The mouse in world pixels, set by the game scene each update.
    Platform::Point TranslatedMousePosition;
    // The mouse in window pixels, where the world's overhead texts lie; set with the one above.
    Platform::Point MousePosition;

    // An object the last world drawing could pick, in drawing order, so that a press can pick
    // again at its own position. Shielded: in the circle of transparency, where a pointer inside
    // the circle picks nothing.
    struct Candidate {
        GameObject* Object = nullptr;
        bool Shielded = false;
    };
    // The candidates in drawing order. A listed object carries the place of its entry, so that a
    // freed object leaves the list without a search, and one that is not listed costs nothing.
    class CandidateList {
    public:
        CandidateList() = default;
        ~CandidateList();
        CandidateList(const CandidateList&) = delete;
        CandidateList& operator=(const CandidateList&) = delete;

        void Add(GameObject& object, bool shielded);
        void Clear();
        // Empties the entries that name the object.
        void Drop(const BaseGameObject* object);

        bool empty() const { return items_.empty(); }
        std::size_t size() const { return items_.size(); }
        const Candidate& operator[](std::size_t index) const { return items_[index]; }
        std::vector<Candidate>::const_iterator begin() const { return items_.begin(); }
        std::vector<Candidate>::const_iterator end() const { return items_.end(); }

    private:
        std::vector<Candidate> items_;
    };
    // Refilled by each drawing of the world; an object that is freed leaves it.
    CandidateList Candidates;

    // The hit mask of a flat land tile: a 44 x 44 diamond, symmetric in its two indices.
    static const std::array<std::array<bool, LandSize>, LandSize>& get_LandMask();
    // Whether the offset (x, y) from a flat tile's anchor lies on the tile.
    static bool IsPointInLand(std::int32_t x, std::int32_t y);
    // Whether the mouse lies on a stretched tile anchored at (x, y) (its height already applied),
    // whose corners the offsets raise.
    static bool IsPointInStretchedLand(const YOffsets& offsets, std::int32_t x, std::int32_t y,
                                       std::int32_t mouseX, std::int32_t mouseY);

    // The selection of the game scene over the world; while none is, an idle one of the process.
    static SelectedObject& Of(const World& world);
    // The game scene over the world shows its selection there for as long as the selection lives.
    static void Show(const World& world, const std::shared_ptr<SelectedObject>& selection);

    // The overhead text under the mouse goes to the front of its drawing chain, over the texts it
    // overlaps.
    void BringTextToFront();
    // The health bar and the container window under the mouse: the windows name them again each
    // update while the mouse stays, and the world drawing has read them.
    void ClearWindowSelections();

    // Clears every reference to the object in every live holder.
    static void Forget(const BaseGameObject* object);
    // The candidate entries of the live holders that name the object, as the object counts them.
    static std::uint32_t Listings(const BaseGameObject& object);
    // Clears this holder's references to the object.
    void Drop(const BaseGameObject* object);
};
