// GameSceneDraw: the world drawing frame: sky, light pass and world pass, the highlight, the scene's layer
// over the world and the drag box.
#include "scenes/GameSceneDraw.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "base/maps/StaticTiles.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Profiler.h"
#include "game/Chunk.h"
#include "game/ChunkMesh.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Multi.h"
#include "game/SelectedObject.h"
#include "game/Static.h"
#include "game/World.h"
#include "game/managers/HealthLinesManager.h"
#include "game/managers/TargetManager.h"
#include "game/managers/WorldTextManager.h"
#include "platform/DepthStencilState.h"
#include "platform/GraphicsDevice.h"
#include "platform/SamplerState.h"
#include "render/BasicEOEffect.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderTargets.h"
#include "render/SolidColorTextureCache.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneLights.h"
#include "scenes/GameSceneRenderList.h"
#include "scenes/IGameSceneHost.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarSky.h"
#include "ui/Mouse.h"

namespace {

// Draws one frame of the world and keeps the object under the pointer current between frames. Draw
// checks for the death screen, updates the sky, prepares the lights and then runs DrawWorld, which
// fills the render list, moves the highlight and draws into a target that is resolved at the end.
// DrawUI adds what lies over the world. pickedAt_ ties drawing to input: it records where the last
// pick looked, so PickAtPointer can tell whether a mouse event needs a new one.
constexpr std::uint32_t SelectionFill = 0xFF000000;
constexpr std::uint32_t SelectionEdge = 0xFFFFBF00;
constexpr float WeatherDepth = 32767;
// One step beyond the weather's depth, which keeps the drag box and the weather from sharing a
// depth.
constexpr float SelectionDepth = 32768;

// Compares exact types, so only Static and Multi themselves can report a partial hue; everything
// else, land included, gives false.
bool PartialHue(const GameObject& object) {
    const std::type_info& type = typeid(object);
    if (type == typeid(Static))
        return static_cast<const Static&>(object).get_ItemData().get_IsPartialHue();
    if (type == typeid(Multi))
        return static_cast<const Multi&>(object).get_ItemData().get_IsPartialHue();
    return false;
}

// The mesh layer holding the object's quad; none when its chunk or mesh is gone.
MeshLayer* QuadLayer(World& world, GameObject& object) {
    // MeshIndex means something only while the object is in a chunk's mesh, so these tests come
    // before it is used.
    if (object.IsDestroyed || !object.InChunkMesh || object.MeshIndex < 0 || !world.Map)
        return nullptr;
    Chunk* chunk = world.Map->PeekChunk(object.X, object.Y);
    if (!chunk || !chunk->Mesh)
        return nullptr;
    // Land and statics are numbered in separate layers, so the index must be checked against the
    // right one. In a layer of 40 quads, 39 is the last valid index and 40 gives null.
    MeshLayer& layer = typeid(object) == typeid(Land) ? chunk->Mesh->LandLayer : chunk->Mesh->StaticsLayer;
    return object.MeshIndex < layer.QuadCount() ? &layer : nullptr;
}

} // namespace

GameSceneDraw::GameSceneDraw(World& world, GameScene& scene, GameSceneRenderList& renderList,
                             GameSceneLights& lights, ISceneWindowManager& windowManager,
                             ISceneFeatures& features)
    : world_(world), scene_(scene), renderList_(renderList), lights_(lights), windowManager_(windowManager),
      features_(features) {}

// False means that there is no game to draw. The death screen counts as a drawn frame and returns
// true before the camera, sky or lights are touched.
bool GameSceneDraw::Draw(EldmoorBatcher2D& batcher, RenderTargets& renderTargets) {
    if (!world_.get_InGame())
        return false;
    if (scene_.CheckDeathScreen(batcher))
        return true;
    Platform::GraphicsDevice& device = batcher.GraphicsDevice();
    const Platform::Viewport saved = device.GetViewport();
    const Platform::Viewport viewport = scene_.Camera.GetViewport();
    // The matrices are brought up to date before the view matrix is copied, as the light pass and
    // the world pass both use that copy.
    scene_.Camera.UpdateMatrices();
    const Platform::Matrix view = scene_.Camera.ViewMatrix();

    const float zoom = scene_.Camera.get_Zoom();
    // A zoom of 0 or less is passed on as 1, so the sky is not handed an unusable factor.
    scene_.Sky().SetView(scene_.ViewOffsetX, scene_.ViewOffsetY, zoom > 0 ? zoom : 1);
    scene_.Sky().Update(world_);
    lights_.PrepareLightsRendering(batcher, view, renderTargets);

    // The camera's viewport holds only for the world pass; the saved one is put back for whatever
    // is drawn next.
    device.SetViewport(viewport);
    DrawWorld(batcher, view, renderTargets);
    device.SetViewport(saved);
    return true;
}

void GameSceneDraw::DrawWorld(EldmoorBatcher2D& batcher, const Platform::Matrix& view,
                              RenderTargets& renderTargets) {
    Platform::GraphicsDevice& device = batcher.GraphicsDevice();
    const Profile* profile = ProfileManager::Current.get();
    const float zoom = scene_.Camera.get_Zoom();
    // With no profile, or with fine zoom turned off, a zoom of 1 is requested. The scale that
    // comes back, not the zoom, decides below whether the view matrix is adjusted.
    const auto [target, scale] =
        renderTargets.BeginFineWorld(device, profile && profile->VesmarFineZoom ? zoom : 1.0f);
    device.SetRenderTarget(target);
    // Nothing of the last frame, and a far depth everywhere, under this one.
    device.Clear(Platform::Color::Transparent());
    const Platform::Matrix matrix = scale > 1 ? FineMatrix(scale, view) : view;

    // Cleared before the fill, so an object picked in the last frame does not linger when nothing
    // is under the pointer now.
    scene_.Selected().MouseOverObject = nullptr;
    Profiler::EnterContext(ProfilerContext::RENDER_FRAME_WORLD_PREPARE);
    // The fill picks at the pointer the last update saw.
    pickedAt_ = scene_.Selected().MousePosition;
    renderList_.FillGameObjectList(&device);
    // The highlight is a hue written into the mesh, which would stay there. The last object
    // therefore gets its own hue back before a new one is marked, even if the option has since
    // been turned off.
    if (auto* lit = dynamic_cast<GameObject*>(scene_.Selected().HighlightedObject)) {
        if (MeshLayer* layer = QuadLayer(world_, *lit)) {
            const bool land = typeid(*lit) == typeid(Land);
            renderList_.SetMeshHue(*layer, *lit, land, land && static_cast<Land&>(*lit).IsStretched,
                                   PartialHue(*lit));
        }
    }
    scene_.Selected().HighlightedObject = nullptr;
    if (profile && profile->HighlightGameObjects) {
        if (auto* selected = dynamic_cast<GameObject*>(scene_.Selected().MouseOverObject)) {
            if (MeshLayer* layer = QuadLayer(world_, *selected)) {
                const bool stretched =
                    typeid(*selected) == typeid(Land) && static_cast<Land&>(*selected).IsStretched;
                layer->SetHue(selected->MeshIndex, 19, stretched ? 6 : 1);
                // Remembered only when a hue was really written, so the next frame undoes exactly
                // that.
                scene_.Selected().HighlightedObject = selected;
            }
        }
    }
    Profiler::ExitContext(ProfilerContext::RENDER_FRAME_WORLD_PREPARE);

    Profiler::EnterContext(ProfilerContext::RENDER_FRAME_WORLD);
    batcher.SetSampler(&Platform::SamplerState::PointClamp());
    batcher.Begin(matrix);
    BasicEOEffect& effect = batcher.Effect();
    if (Platform::EffectParameter* bright = effect.Brightlight())
        bright->SetValue(float(profile ? profile->TerrainShadowsLevel : 0) * 0.1f);
    batcher.SetShadowLean(scene_.Sky().get_ShadowLean());
    batcher.SetShadowStrength(scene_.Sky().get_ShadowStrength());
    const bool circle = profile && profile->UseCircleOfTransparency && profile->CircleOfTransparencyType != 1;
    // The radius is converted to pixels of the target: 100 at zoom 2 becomes 50 at scale 1 and
    // stays 100 at scale 2. A circle that is off is passed as radius 0.
    if (Platform::EffectParameter* radius = effect.CircleOfTransparencyRadius())
        radius->SetValue(circle ? float(profile->CircleOfTransparencyRadius) * scale / zoom : 0.0f);
    batcher.SetStencil(&Platform::DepthStencilState::Default());

    ObjectsDrawn = scene_.RenderList.DrawRenderLists(batcher, scene_.MaxZ, scene_.FrameChunks,
                                                     scene_.ViewOffsetX, scene_.ViewOffsetY);
    scene_.RenderedObjectsCount = ObjectsDrawn;
    const std::shared_ptr<Item>& preview = scene_.MultiPreview;
    // The scene removes the preview in its update, so the targeting state is checked here too, in
    // case placing ended since then.
    if (preview && world_.TargetManager && world_.TargetManager->IsPlacingMulti())
        preview->Draw(batcher, preview->ScreenPosition.X, preview->ScreenPosition.Y,
                      RenderLists::GetDepth(*preview));
    if (world_.Weather)
        world_.Weather->Draw(batcher, 0, 0, WeatherDepth);
    DrawSelection(batcher, SelectionDepth);

    // Flushed before the state changes, so what is still queued is drawn with the stencil and
    // circle radius it was meant for. The radius then goes back to 0, which keeps the circle out
    // of later batches that use this effect.
    batcher.Flush();
    batcher.SetSampler(&Platform::SamplerState::PointClamp());
    batcher.SetStencil(nullptr);
    if (Platform::EffectParameter* radius = effect.CircleOfTransparencyRadius())
        radius->SetValue(0.0f);
    batcher.End();
    Profiler::ExitContext(ProfilerContext::RENDER_FRAME_WORLD);

    // The batch has to be ended before the target is resolved, and the device returns to its
    // default target last.
    renderTargets.ResolveFineWorld(batcher);
    device.SetRenderTarget(nullptr);
}

// Called only for a scale above 1. When the scale reaches the zoom, within 0.001 for float error,
// the world is drawn at its own size: the factors are set to exactly 1 and the shift is rounded,
// so an offset of 12.4 becomes 12 and pixels fall on whole positions.
Platform::Matrix GameSceneDraw::FineMatrix(float scale, const Platform::Matrix& view) const {
    Platform::Matrix result = view * Platform::Matrix::CreateScale(scale, scale, 1);
    if (scale >= scene_.Camera.get_Zoom() - 0.001f) {
        result.m11 = 1;
        result.m22 = 1;
        result.m41 = std::round(result.m41);
        result.m42 = std::round(result.m42);
    }
    return result;
}

void GameSceneDraw::DrawUI(EldmoorBatcher2D& batcher) {
    if (world_.HealthLinesManager)
        world_.HealthLinesManager->Draw(batcher, 0);
    // Forgetting pickedAt_ along with the object makes the next mouse event over the world pick
    // again, even if the pointer is back at the same place.
    if (!windowManager_.IsMouseOverWorld()) {
        scene_.Selected().MouseOverObject = nullptr;
        pickedAt_.reset();
    }
    if (world_.WorldTextManager) {
        world_.WorldTextManager->ProcessWorldText(true);
        world_.WorldTextManager->Draw(batcher, scene_.Camera.Bounds.x, scene_.Camera.Bounds.y, false, 0);
    }
    features_.DrawSpeakerIcons(batcher);
    features_.DrawQuestMarks(batcher);
}

void GameSceneDraw::PickAtPointer() {
    SelectedObject& selected = scene_.Selected();
    const Platform::Point mouse = Mouse::Current().Position;
    // Compared with where the last pick looked, not with the updates' pointer: updates run between
    // two drawings and follow the pointer without picking.
    const bool picked = pickedAt_ && *pickedAt_ == mouse && selected.MouseOverObject;
    // Nothing is done if the last pick looked at this very point and found something, if there are
    // no candidates, or if a window covers the world. A pick that found nothing is repeated.
    if (picked || selected.Candidates.empty() || !windowManager_.IsMouseOverWorld())
        return;
    // The camera's mouse is set first, because MouseToWorldPosition works from it; the picks below
    // then read the new position.
    scene_.Camera.Mouse = mouse;
    selected.TranslatedMousePosition = scene_.Camera.MouseToWorldPosition();
    selected.MousePosition = mouse;
    pickedAt_ = mouse;
    renderList_.PickAgain();
    if (world_.WorldTextManager)
        world_.WorldTextManager->PickUnderMouse();
}

void GameSceneDraw::DrawSelection(EldmoorBatcher2D& batcher, float depth) {
    if (!scene_.DragSelecting)
        return;
    auto& camera = scene_.Camera;
    const Platform::Point mouse = camera.Mouse;
    // Taking the smaller and larger value lets the box be dragged in either direction. With bounds
    // at X 100, a drag from 300 back to 250 gives 150 to 200 within the view, which is then
    // converted to world coordinates to match the batch's matrix.
    const std::int32_t x0 = std::min(scene_.DragStartX, mouse.x) - camera.Bounds.x;
    const std::int32_t y0 = std::min(scene_.DragStartY, mouse.y) - camera.Bounds.y;
    const std::int32_t x1 = std::max(scene_.DragStartX, mouse.x) - camera.Bounds.x;
    const std::int32_t y1 = std::max(scene_.DragStartY, mouse.y) - camera.Bounds.y;
    const Platform::Point low = camera.ScreenToWorld({x0, y0});
    const Platform::Point high = camera.ScreenToWorld({x1, y1});
    const Platform::Rectangle box{low.x, low.y, high.x - low.x, high.y - low.y};
    if (const Platform::Texture2D* fill = SolidColorTextureCache::GetTexture(SelectionFill))
        batcher.Draw(*fill, box, {0, 0, 0.7f}, depth);
    if (const Platform::Texture2D* edge = SolidColorTextureCache::GetTexture(SelectionEdge))
        batcher.DrawRectangle(*edge, box.x, box.y, box.width, box.height, {0, 0, 0.3f}, depth);
}
