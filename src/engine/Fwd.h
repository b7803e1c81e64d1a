/*
 * Forward-declares engine types so headers can hold pointers and references to them without
 * pulling in their definitions. Code that creates one, reads its members or derives from it still
 * has to include the full definition.
 */
#pragma once
// This folder's classes, declared for headers that only name them.

namespace Engine {

class AspectRatioFitter;
class BoxCollider;
class Button;
class Camera;
class Canvas;
class Component;
class FieldBinder;
class Font;
struct Glyph;
class GlyphPage;
class Graphic;
class Image;
class Material;
class MeshRenderer;
class ParticleSystem;
class PhysicsWorld;
class RawImage;
struct Ray;
struct RaycastHit;
class RectTransform;
class RenderTexture;
class ReplayPlayer;
class ReplayRecorder;
class Rigidbody;
class Runtime;
class Scene;
class SceneObject;
class Selectable;
class SimulatedClockSource;
class Sprite;
class SpriteSheet;
class Template;
class Text;
class Texture;
class Toggle;
class Transform;

}  // namespace Engine
