/*
 * Simulates bursts of particles and submits each one as a fading ellipse. Play fills particles_
 * and makes sure a Painter component exists; Update ages and moves the particles, and the
 * Painter's Draw call leads back to the system's own Draw.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

// The drawing side lives on a child-free helper component so the system itself can stay a
// Behaviour (it needs Update) while still taking part in the draw list.
class ParticleSystem::Painter : public Drawable {
 public:
  explicit Painter(ParticleSystem& owner) : owner_(&owner) {}
  void Draw(DrawList& list) override {
    if (owner_) owner_->Draw(list);
  }
  // Called when the system is destroyed, so a Painter that outlives it draws nothing instead of
  // following a dangling pointer.
  void Release() { owner_ = nullptr; }

 private:
  ParticleSystem* owner_;
};

// Adds to particles still in flight; it does not restart them.
void ParticleSystem::Play() {
  Random& random = world().random();
  glm::vec3 p = transform().Position();
  for (int i = 0; i < burstCount; ++i) {
    glm::vec2 direction = random.InsideUnitCircle();
    particles_.push_back({{p.x, p.y}, direction * startSpeed, 0});
  }
  // One Painter serves every later burst.
  if (!GetComponent<Painter>()) {
    auto* painter = gameObject().AddComponent<Painter>(*this);
    painter->sortingLayer = sortingLayer;
    painter->orderInLayer = orderInLayer;
  }
}

void ParticleSystem::OnDestroy() {
  if (auto* painter = GetComponent<Painter>()) painter->Release();
}

void ParticleSystem::Update() {
  if (particles_.empty()) return;
  float dt = world().time().DeltaTime();
  Random& random = world().random();
  for (auto& particle : particles_) {
    particle.age += dt;
    // With no flutter, no random numbers are drawn, which leaves the shared generator's sequence
    // alone.
    if (flutter > 0) particle.velocity += random.InsideUnitCircle() * flutter * dt;
    particle.velocity += gravity * dt;
    particle.position += particle.velocity * dt;
  }
  std::erase_if(particles_, [this](const Particle& particle) { return particle.age >= lifetime; });
}

void ParticleSystem::Draw(DrawList& list) {
  for (auto& particle : particles_) {
    ShapeDraw shape;
    shape.kind = ShapeKind::Ellipse;
    shape.transform = Affine2::Translation(particle.position);
    shape.size = {size, size};
    // Fades linearly: at age 0.75 of a 1.5 lifetime, half the alpha is left.
    shape.fill = color.WithAlpha(color.a * (1 - particle.age / lifetime));
    list.AddWorld(std::move(shape), sortingLayer, orderInLayer);
  }
}

}  // namespace engine
