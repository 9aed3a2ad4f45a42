/*
 * Simulates particles in steps of at most `Clock::STEP`: each step moves and ages what is alive,
 * then emits what the bursts and the rate call for. Play begins a cycle, which starts over or ends
 * at `duration`. Time comes from AdvanceAll or, by hand, from Simulate, and `m_on_clock` keeps a
 * system from getting both. Spawn fixes a particle's starting values, while its size, colour and
 * sheet frame are worked out from its age whenever they are asked for.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

REGISTER_TYPE(ParticleSystem);

namespace {

// Drawn in the emitter's own space; Spawn carries it into the world if the system simulates there.
// The direction is drawn with length 1, so that it can be multiplied by the start speed.
struct Launch {
    Vector3 position;
    Vector3 direction;
};

/// A point anywhere on the mesh's triangles, the larger ones as likely as the smaller.
Launch DrawOnMesh(const ParticleSystem::Emitter& emitter, Random& random) {
    const std::vector<Vertex>& vertices = emitter.mesh->GetVertices();
    const std::vector<uint32_t>& indices = emitter.mesh->GetIndices();
    const size_t triangles = indices.size() / 3;
    if (triangles == 0) return {{}, Vector3::FORWARD};
    // The limit covers a draw at the very upper end: with 10 triangles, 10 becomes 9, whose first
    // index is at 27.
    const size_t first = 3 * std::min(size_t(random.Range(0.0f, float(triangles))), triangles - 1);
    const Vector3 a = Scale(vertices[indices[first]].position, emitter.scale);
    const Vector3 b = Scale(vertices[indices[first + 1]].position, emitter.scale);
    const Vector3 c = Scale(vertices[indices[first + 2]].position, emitter.scale);
    float u = random.Range(0.0f, 1.0f);
    float v = random.Range(0.0f, 1.0f);
    // Such a pair lies outside the triangle and is folded back in: 0.8 and 0.7 become 0.2 and 0.3.
    if (u + v > 1) {
        u = 1 - u;
        v = 1 - v;
    }
    const Vector3 face = Cross(b - a, c - a).Normalized();
    return {a + (b - a) * u + (c - a) * v, face == Vector3() ? Vector3::FORWARD : face};
}

Launch DrawLaunch(const ParticleSystem::Emitter& emitter, Random& random) {
    using Shape = ParticleSystem::Emitter::Shape;
    const float turn = random.Range(0.0f, 2 * PI);
    const Vector3 outward{std::cos(turn), std::sin(turn), 0};

    switch (emitter.shape) {
        case Shape::Point: break;
        case Shape::Circle: return {outward * emitter.radius, outward};
        case Shape::Sphere: {
            // An even draw of the height spreads directions evenly over the sphere; an even draw
            // of the angle would crowd the poles.
            const float z = random.Range(-1.0f, 1.0f);
            const Vector3 direction = outward * std::sqrt(1 - std::min(z * z, 1.0f)) + Vector3::FORWARD * z;
            return {direction * emitter.radius, direction};
        }
        case Shape::Cone: {
            // The root evens out births over the disc, whose outer rings have more area. With an
            // angle of 25, a draw of 0.25 gives a spread of 0.5, so half the radius and a tilt of
            // 12.5 degrees.
            const float spread = std::sqrt(random.Range(0.0f, 1.0f));
            const float tilt = emitter.angle * spread * DEG_TO_RAD;
            return {outward * (emitter.radius * spread), outward * std::sin(tilt) + Vector3::FORWARD * std::cos(tilt)};
        }
        case Shape::Mesh:
            if (emitter.mesh) return DrawOnMesh(emitter, random);
            break;
        case Shape::Box: {
            const Vector3 place{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)};
            return {Scale(emitter.box, place), Vector3::FORWARD};
        }
    }
    return {{}, Vector3::FORWARD};
}

} // namespace

void ParticleSystem::Burst::Describe(Fields<Burst>& fields) {
    fields.Add("time", &Burst::time);
    fields.Add("count", &Burst::count);
}

void ParticleSystem::Emitter::Describe(Fields<Emitter>& fields) {
    fields.Add("shape", &Emitter::shape);
    fields.Add("radius", &Emitter::radius);
    fields.Add("angle", &Emitter::angle);
    fields.Add("box", &Emitter::box);
    fields.Add("mesh", &Emitter::mesh);
    fields.Add("scale", &Emitter::scale);
}

void ParticleSystem::Sheet::Describe(Fields<Sheet>& fields) {
    fields.Add("tiles_x", &Sheet::tiles_x);
    fields.Add("tiles_y", &Sheet::tiles_y);
    fields.Add("animation", &Sheet::animation);
    fields.Add("row", &Sheet::row);
    fields.Add("cycles", &Sheet::cycles);
    fields.Add("frame_over_time", &Sheet::frame_over_time);
}

void ParticleSystem::Trails::Describe(Fields<Trails>& fields) {
    fields.Add("points", &Trails::points);
    fields.Add("width", &Trails::width);
    fields.Add("color", &Trails::color);
}

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
    fields.Add("duration", &ParticleSystem::duration);
    fields.Add("looping", &ParticleSystem::looping);
    fields.Add("prewarm", &ParticleSystem::prewarm);
    fields.Add("play_on_activate", &ParticleSystem::play_on_activate);
    fields.Add("max_particles", &ParticleSystem::max_particles);
    fields.Add("space", &ParticleSystem::space);
    fields.Add("scaling", &ParticleSystem::scaling);
    fields.Add("start_life", &ParticleSystem::start_life);
    fields.Add("start_speed", &ParticleSystem::start_speed);
    fields.Add("start_size", &ParticleSystem::start_size);
    fields.Add("start_rotation", &ParticleSystem::start_rotation);
    fields.Add("start_colors", &ParticleSystem::start_colors);
    fields.Add("rate", &ParticleSystem::rate);
    fields.Add("bursts", &ParticleSystem::bursts);
    fields.Add("emitter", &ParticleSystem::emitter);
    fields.Add("acceleration", &ParticleSystem::acceleration);
    fields.Add("drag", &ParticleSystem::drag);
    fields.Add("spin", &ParticleSystem::spin);
    fields.Add("size_over_life", &ParticleSystem::size_over_life);
    fields.Add("color_over_life", &ParticleSystem::color_over_life);
    fields.Add("sheet", &ParticleSystem::sheet);
    fields.Add("trails", &ParticleSystem::trails);
}

void ParticleSystem::AdvanceAll() {
    ForEachActive<ParticleSystem>([](ParticleSystem& system) {
        if (system.m_on_clock) system.Advance(Clock::GetDeltaTime());
    });
}

void ParticleSystem::Play() {
    // Set before the early return, so that Play also puts a system back on the clock that is still
    // emitting after a Simulate.
    m_on_clock = true;
    if (m_emitting) return;
    m_emitting = true;
    m_time = m_owed = 0;
    if (prewarm && looping) Advance(duration);
}

void ParticleSystem::Simulate(float seconds) {
    m_on_clock = false;
    Advance(seconds);
}

Color ParticleSystem::GetColor(const Particle& particle) const {
    return particle.start_color * color_over_life.Evaluate(particle.GetAge());
}

float ParticleSystem::GetSize(const Particle& particle) const {
    // The particle's stored `chance` holds it at one place between two bounds; a new draw per call
    // would make its size flicker.
    return particle.start_size * size_over_life.Evaluate(particle.GetAge(), particle.chance);
}

Rect ParticleSystem::GetSheetFrame(const Particle& particle) const {
    if (!sheet.IsEnabled()) return {0, 0, 1, 1};

    const bool one_row = sheet.animation == Sheet::Animation::SingleRow;
    const int frames = one_row ? sheet.tiles_x : sheet.tiles_x * sheet.tiles_y;
    const float progress = sheet.frame_over_time.Evaluate(particle.GetAge(), particle.chance) * sheet.cycles;
    // On a sheet of 4 by 2, a progress of 0.7 gives frame 5, which is column 1 of row 1, at x 0.25
    // and y 0. The remainder lets further cycles begin again at the first frame.
    const int frame = int(progress * float(frames)) % frames + (one_row ? sheet.row * sheet.tiles_x : 0);
    const int column = frame % sheet.tiles_x;
    const int row = frame / sheet.tiles_x;
    const Vector2 tile{1.0f / float(sheet.tiles_x), 1.0f / float(sheet.tiles_y)};
    // Rows count down from the top of the sheet, and texture y counts up.
    return {float(column) * tile.x, 1 - float(row + 1) * tile.y, tile.x, tile.y};
}

void ParticleSystem::OnCreate() {
    m_random = Random(GetInstanceId());
}

void ParticleSystem::OnActivate() {
    if (play_on_activate) Play();
}

void ParticleSystem::OnDeactivate() {
    Stop();
    Clear();
}

void ParticleSystem::Advance(float seconds) {
    // A long stretch goes in frames, or all that is born in it would lie on one spot.
    for (; seconds > Clock::TOLERANCE && IsPlaying(); seconds -= Clock::STEP) {
        const float step = std::min(seconds, Clock::STEP);
        // Moving comes first, so a newborn particle stays at its birthplace with age 0 until the
        // next step.
        Move(step);
        if (m_emitting) Emit(step);
    }
}

void ParticleSystem::Move(float seconds) {
    // Local particles need the world's acceleration in the object's axes, or the pull would turn
    // with the object.
    const Vector3 pull = space == Space::World ? acceleration : GetTransform()->InverseTransformDirection(acceleration);
    for (Particle& particle : m_particles) {
        // Noted before the move, so the trail holds past places only and the renderer adds the
        // present one.
        if (trails.points > 0) {
            if (std::ssize(particle.trail) >= trails.points) particle.trail.erase(particle.trail.begin());
            particle.trail.push_back(particle.position);
        }
        // A drag of 2 over 0.1 seconds leaves 0.8 of the speed. The clamp stops a very strong drag
        // from reversing the motion.
        particle.velocity = (particle.velocity + pull * seconds) * Clamp01(1 - drag * seconds);
        particle.position += particle.velocity * seconds;
        particle.rotation += spin.Evaluate(particle.GetAge(), particle.chance) * seconds;
        particle.remaining_life -= seconds;
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.remaining_life <= Clock::TOLERANCE; });
}

void ParticleSystem::Emit(float seconds) {
    const float end = std::min(m_time + seconds, duration);
    for (const Burst& burst : bursts) {
        // The start of the step counts and its end does not, so a burst on the border between two
        // steps fires once.
        if (burst.time >= m_time && burst.time < end) Spawn(int(std::lround(burst.count.Evaluate(0, Chance()))));
    }

    // Fractions carry over: at 25 per second, a step of 0.1 owes 2.5, spawns 2 and keeps 0.5, so
    // the next one spawns 3. The tolerance lets a sum that rounding left just short of a whole
    // number still count as whole.
    m_owed += rate.Evaluate(InverseLerp(0, duration, m_time), Chance()) * (end - m_time);
    const int due = int(m_owed + Clock::TOLERANCE);
    m_owed -= float(due);
    Spawn(due);

    // Has to follow the spawning, which reads `m_time` for the place in the cycle.
    m_time = end;
    if (m_time + Clock::TOLERANCE < duration) return;
    m_time = 0;
    m_emitting = looping;
}

void ParticleSystem::Spawn(int count) {
    const Transform& transform = *GetTransform();
    const float moment = InverseLerp(0, duration, m_time);
    // What exceeds `max_particles` is dropped, not owed for later.
    for (; count > 0 && std::ssize(m_particles) < max_particles; --count) {
        Launch launch = DrawLaunch(emitter, m_random);
        if (space == Space::World) {
            // The object's pose is applied once, at birth, so world particles stay behind when it
            // moves.
            launch = {transform.TransformPoint(launch.position), transform.TransformDirection(launch.direction)};
        }

        Particle& particle = m_particles.emplace_back();
        particle.position = launch.position;
        particle.velocity = launch.direction * start_speed.Evaluate(moment, Chance());
        particle.rotation = start_rotation.Evaluate(moment, Chance());
        // At least one step of life keeps GetAge from dividing by zero.
        particle.remaining_life = particle.start_life = std::max(start_life.Evaluate(moment, Chance()), Clock::STEP);
        particle.start_size = start_size.Evaluate(moment, Chance());
        particle.start_color = start_colors.Evaluate(Chance());
        particle.chance = Chance();
    }
}
