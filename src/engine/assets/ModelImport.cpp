/*
 * Builds a blueprint, with its meshes, materials, textures and clips, from a glTF or GLB file.
 * Importer works in order of dependence: textures, materials, the node tree, renderers, then
 * clips, each step looking up earlier results by their glTF index. Positions, rotations and
 * matrices are mirrored on the way in, and triangles are turned around to match. Every object is
 * listed as soon as it is made, so that ImportModel can destroy them all when a step throws.
 */
#include "engine/assets/ModelImport.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>

#include "engine/animation/Clip.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneObject.h"

namespace {

// glTF is right-handed and we are left-handed. Mirroring x keeps a figure upright and facing +z.

Vector3 Mirror(Vector4 v) {
    return {-v.x, v.y, v.z};
}

// Mirroring x leaves a turn about x as it is and reverses turns about y and z, hence the two
// signs.
Quaternion MirrorRotation(Vector4 q) {
    return Quaternion{q.x, -q.y, -q.z, q.w}.Normalized();
}

// The mirror is its own inverse, so it converts into the file's space and back out again. A
// translation of (2, 3, 4) becomes (-2, 3, 4), while scales on the diagonal keep their signs.
Matrix4 MirrorMatrix(const Matrix4& matrix) {
    const Matrix4 mirror = Matrix4::Compose({}, {}, {-1, 1, 1});
    return mirror * matrix * mirror;
}

// For scales, which mirroring does not change.
Vector3 Plain(Vector4 v) {
    return {v.x, v.y, v.z};
}

Vector4 ToVector(const std::vector<double>& numbers, Vector4 fallback) {
    // An absent property is an empty list in tinygltf and takes the fallback. Three numbers leave
    // w at 0.
    if (numbers.size() < 3) return fallback;
    return {float(numbers[0]), float(numbers[1]), float(numbers[2]), numbers.size() > 3 ? float(numbers[3]) : 0};
}

template <class Stored>
float ReadNumber(const unsigned char* at, bool normalized) {
    Stored value;
    // Copied, since the bytes in a buffer need not be aligned for `Stored`. A normalized byte of
    // 51 becomes 51 / 255 = 0.2; floats are never rescaled.
    std::memcpy(&value, at, sizeof value);
    return normalized && std::integral<Stored> ? float(value) / float(std::numeric_limits<Stored>::max())
                                               : float(value);
}

/// Every index in the file is suspect, so all lookups are checked ones and throw std::out_of_range.
class Importer {
public:
    void Import(ByteView file) {
        Parse(file);
        // Kept first, because the asset library takes the first object for the asset itself.
        m_root = Keep(SceneObject::CreateBlueprint({}));
        for (const tinygltf::Image& image : m_model.images) m_textures.push_back(ImportTexture(image));
        for (const tinygltf::Material& material : m_model.materials) m_materials.push_back(ImportMaterial(material));

        m_nodes.resize(m_model.nodes.size());
        // Without a default scene the index is -1 and scene 0 is used. Nodes that the scene
        // doesn't reach stay null in m_nodes.
        for (const int node : m_model.scenes.at(std::max(m_model.defaultScene, 0)).nodes) ImportNode(node, *m_root, 0);
        // Renderers wait until the whole tree exists, as a skin may name joints that come later
        // than its own node.
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            if (m_nodes[i] && m_model.nodes[i].mesh >= 0) AddRenderer(m_model.nodes[i], *m_nodes[i]);
        }
        for (const tinygltf::Animation& animation : m_model.animations) ImportClip(animation);
    }

    // All that was made so far, the root first. ImportModel hands it over on success and destroys
    // it on failure.
    std::vector<Ref<Object>> objects;

private:
    // Bounds the recursion of ImportNode, so that a long chain of nodes can't exhaust the stack.
    static constexpr int MAX_DEPTH = 128;

    // Call this on a new object before anything that may throw, or a failed import would leave the
    // object behind.
    template <class T>
    Ref<T> Keep(Ref<T> object) {
        objects.push_back(object);
        return object;
    }

    void Parse(ByteView file) {
        tinygltf::TinyGLTF parser;

        // A model from a download must not reach for files, and pictures are decoded by us.
        parser.SetFsCallbacks({});
        parser.SetImageLoader(
            [](tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes, int size,
               void*) {
                // Only pictures embedded as text need a copy here. One in a buffer view is read
                // from there by ImportTexture.
                if (image->bufferView < 0) image->image.assign(bytes, bytes + size);
                return true;
            },
            nullptr);

        std::string error;
        std::string warning;
        const auto size = static_cast<unsigned>(file.size());
        const char* const bytes = std::to_address(file.begin());
        // Binary files begin with these four letters; anything else is parsed as JSON.
        const bool parsed = file.starts_with("glTF")
                                ? parser.LoadBinaryFromMemory(&m_model, &error, &warning,
                                                              reinterpret_cast<const unsigned char*>(bytes), size)
                                : parser.LoadASCIIFromString(&m_model, &error, &warning, bytes, size, "");
        if (!parsed) throw std::runtime_error(error.substr(0, error.find('\n')));
    }

    std::span<const unsigned char> GetView(int index) const {
        // A negative index turns into a huge unsigned one, so at() rejects it like any other that
        // is out of range.
        const tinygltf::BufferView& view = m_model.bufferViews.at(index);
        const std::span data = m_model.buffers.at(view.buffer).data;
        // Written as a subtraction because offset plus length could overflow. With 100 bytes, an
        // offset of 90 and a length of 20, 20 is more than the 10 left and the view is refused.
        if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
            throw std::out_of_range("a view lies outside its buffer");
        return data.subspan(view.byteOffset, view.byteLength);
    }

    /// `width` numbers per element; what an element lacks is `filler`.
    std::vector<float> ReadNumbers(int index, size_t width, float filler = 0) const {
        const tinygltf::Accessor& accessor = m_model.accessors.at(index);
        const std::span view = GetView(accessor.bufferView);
        // The plain index is fine here, since GetView has just checked the same one.
        const int stride = accessor.ByteStride(m_model.bufferViews[accessor.bufferView]);
        const size_t size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const size_t given = tinygltf::GetNumComponentsInType(accessor.type);
        // The last element needs room for its numbers but not for a full stride: 3 elements of 3
        // floats at a stride of 16 take 2 * 16 + 12 = 44 bytes, not 48. Holding the count to the
        // view's size also limits the memory taken below.
        if (stride <= 0 || accessor.count == 0 || accessor.count > view.size() || accessor.byteOffset > view.size() ||
            accessor.byteOffset + (accessor.count - 1) * stride + given * size > view.size()) {
            throw std::out_of_range("an accessor lies outside its view");
        }

        const auto read = [&] {
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: return &ReadNumber<float>;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return &ReadNumber<uint32_t>;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return &ReadNumber<uint16_t>;
                case TINYGLTF_COMPONENT_TYPE_SHORT: return &ReadNumber<int16_t>;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return &ReadNumber<uint8_t>;
                case TINYGLTF_COMPONENT_TYPE_BYTE: return &ReadNumber<int8_t>;
                default: throw std::out_of_range("an accessor has an unknown type");
            }
        }();
        std::vector<float> numbers(accessor.count * width, filler);
        for (size_t element = 0; element < accessor.count; ++element) {
            // Surplus components are dropped and lacking ones keep the filler, so a colour of
            // three numbers read with a filler of 1 is opaque.
            for (size_t i = 0; i < std::min(width, given); ++i) {
                numbers[element * width + i] =
                    read(&view[accessor.byteOffset + element * stride + i * size], accessor.normalized);
            }
        }
        // Later checks compare these numbers, and a NaN would slip through a range test such as
        // the one for vertex indices.
        if (!std::ranges::all_of(numbers, [](float number) { return std::isfinite(number); }))
            throw std::out_of_range("a number is not finite");
        return numbers;
    }

    std::vector<Vector4> ReadVectors(int index, float filler = 0) const {
        const std::vector<float> numbers = ReadNumbers(index, 4, filler);
        std::vector<Vector4> vectors;
        for (size_t i = 0; i < numbers.size(); i += 4)
            vectors.push_back({numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3]});
        return vectors;
    }

    Ref<Texture> ImportTexture(const tinygltf::Image& image) {
        const auto bytes = image.bufferView < 0 ? std::span(image.image) : GetView(image.bufferView);
        std::optional<Picture> picture = Picture::Decode({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        if (!picture) throw std::runtime_error("a picture is missing or damaged");
        const Ref<Texture> texture = Keep(CreateAsset<Texture>(image.name));
        texture->SetPicture(std::move(*picture));
        texture->SetWrap(Texture::Wrap::Repeat);
        return texture;
    }

    Ref<Material> ImportMaterial(const tinygltf::Material& source) {
        const std::string shader =
            source.extras.Has("shader") ? source.extras.Get("shader").Get<std::string>() : "Toon";
        // Kept before the shader is checked, so that the material is destroyed with the rest if
        // the check throws.
        const Ref<Material> material = Keep(Material::Create(Shader::Find(shader)));
        if (!material->GetShader()) throw std::runtime_error("there is no shader " + shader);

        material->SetName(source.name);
        material->SetVector(Material::MAIN_COLOR, ToVector(source.pbrMetallicRoughness.baseColorFactor, {1, 1, 1, 1}));
        if (const int texture = source.pbrMetallicRoughness.baseColorTexture.index; texture >= 0) {
            // Two steps: the material names a texture, and that names its image. m_textures
            // follows the images, so a texture 2 with source 0 leads to m_textures[0].
            material->SetTexture(Material::MAIN_TEXTURE, m_textures.at(m_model.textures.at(texture).source));
        }
        if (source.doubleSided) material->SetFloat("_CullMode", float(Shader::Cull::Off));
        return material;
    }

    void ImportNode(int index, SceneObject& parent, int depth) {
        const tinygltf::Node& node = m_model.nodes.at(index);
        // A node that already exists has two parents or lies on a cycle. Either would break the
        // tree.
        if (m_nodes[index] || depth > MAX_DEPTH) throw std::runtime_error("the nodes are no tree");
        // Clips address nodes by name, so one without a name gets its index, as in "node5".
        m_nodes[index] = parent.CreateChild(node.name.empty() ? "node" + std::to_string(index) : node.name);

        Transform& transform = *m_nodes[index]->GetTransform();
        if (Matrix4 matrix; node.matrix.size() == matrix.m.size()) {
            std::ranges::copy(node.matrix, matrix.m.begin());
            matrix = MirrorMatrix(matrix);
            // Splits the matrix into position, rotation and scale. The images of up and forward
            // give the rotation, and their lengths the y and z scales; any shear is lost.
            const Vector3 up = matrix.TransformVector(Vector3::UP);
            const Vector3 forward = matrix.TransformVector(Vector3::FORWARD);
            transform.SetLocalPosition(matrix.GetTranslation());
            transform.SetLocalRotation(Quaternion::LookRotation(forward, up.Normalized()));
            // The x scale is measured along the axis that up and forward imply, so it keeps its
            // sign. A matrix that scales x by -2 and leaves y and z gives -2 here, where a length
            // would give 2 and undo the reflection.
            transform.SetLocalScale({Dot(matrix.TransformVector(Vector3::RIGHT), Cross(up, forward).Normalized()),
                                     up.Length(), forward.Length()});
        } else {
            transform.SetLocalPosition(Mirror(ToVector(node.translation, {})));
            transform.SetLocalRotation(MirrorRotation(ToVector(node.rotation, {0, 0, 0, 1})));
            transform.SetLocalScale(Plain(ToVector(node.scale, {1, 1, 1})));
        }
        for (const int child : node.children) ImportNode(child, *m_nodes[index], depth + 1);
    }

    /// Appends the primitive's vertices and weights, and gives its triangles.
    std::vector<uint32_t> ImportPrimitive(const tinygltf::Primitive& primitive, std::vector<Vertex>& vertices,
                                          std::vector<SkinWeights>& skin) const {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES) throw std::runtime_error("only triangles are supported");
        const std::vector<Vector4> positions = ReadVectors(primitive.attributes.at("POSITION"));
        // An absent attribute gets the filler for each vertex, which makes uncoloured meshes
        // white. One that is shorter than the positions makes at() throw in the loop below.
        const auto attribute = [&](const char* name, float filler) {
            const auto found = primitive.attributes.find(name);
            return found == primitive.attributes.end()
                       ? std::vector(positions.size(), Vector4{filler, filler, filler, filler})
                       : ReadVectors(found->second, filler);
        };
        const auto uvs = attribute("TEXCOORD_0", 0);
        const auto colors = attribute("COLOR_0", 1);
        const auto normals = attribute("NORMAL", 0);
        const auto joints = attribute("JOINTS_0", 0);
        const auto weights = attribute("WEIGHTS_0", 0);

        // All primitives of a mesh share one vertex list, so this one's indices are shifted by
        // what is already there.
        const size_t first = vertices.size();
        for (size_t i = 0; i < positions.size(); ++i) {
            // glTF measures v from the top of the picture, so it is flipped: 0.25 becomes 0.75.
            vertices.push_back({Mirror(positions[i]),
                                {uvs.at(i).x, 1 - uvs.at(i).y},
                                std::bit_cast<Color>(colors.at(i)),
                                Mirror(normals.at(i))});
            skin.push_back({std::bit_cast<std::array<float, 4>>(joints.at(i)),
                            std::bit_cast<std::array<float, 4>>(weights.at(i))});
        }

        // Without an index list the vertices are taken as they come: 0, 1, 2 and so on.
        std::vector<float> order(positions.size());
        std::iota(order.begin(), order.end(), 0.0f);
        if (primitive.indices >= 0) order = ReadNumbers(primitive.indices, 1);

        // Backwards, since our triangles are clockwise.
        std::vector<uint32_t> indices;
        for (const float index : std::vector(order.rbegin(), order.rend())) {
            // Tested against this primitive's own vertices before the shift. With 100 vertices
            // ahead of it, index 2 becomes 102.
            if (index < 0 || index >= float(positions.size())) throw std::out_of_range("an index has no vertex");
            indices.push_back(uint32_t(first + size_t(index)));
        }
        return indices;
    }

    void AddRenderer(const tinygltf::Node& node, SceneObject& object) {
        const tinygltf::Mesh& source = m_model.meshes.at(node.mesh);
        std::vector<Vertex> vertices;
        std::vector<SkinWeights> weights;
        std::vector<std::vector<uint32_t>> parts;
        std::vector<Ref<Material>> materials;
        // `parts` and `materials` grow together, so that part i is paired with material i. A
        // primitive without a material gets a default one of its own.
        for (const tinygltf::Primitive& primitive : source.primitives) {
            parts.push_back(ImportPrimitive(primitive, vertices, weights));
            materials.push_back(primitive.material < 0 ? ImportMaterial({}) : m_materials.at(primitive.material));
        }

        // Made anew for each node, even if several share a source mesh, because AddSkin writes
        // weights and bind poses into it. For a node without a skin the collected weights are
        // dropped.
        const Ref<Mesh> mesh = Keep(CreateAsset<Mesh>(source.name));
        mesh->SetGeometry(std::move(vertices), parts);
        const Ref<MeshRenderer> renderer =
            node.skin < 0 ? object.AddComponent<MeshRenderer>()
                          : AddSkin(m_model.skins.at(node.skin), object, *mesh, std::move(weights));
        renderer->mesh = mesh;
        renderer->SetSharedMaterials(std::move(materials));
    }

    Ref<MeshRenderer> AddSkin(const tinygltf::Skin& skin, SceneObject& object, Mesh& mesh,
                              std::vector<SkinWeights> weights) const {
        const Ref<SkinnedMeshRenderer> renderer = object.AddComponent<SkinnedMeshRenderer>();
        // The order of the joints must be kept: the vertices' joint numbers count in it, and bind
        // pose i belongs to bone i.
        for (const int joint : skin.joints) renderer->bones.push_back(m_nodes.at(joint)->GetTransform());

        std::vector<Matrix4> bind_poses(skin.joints.size());
        if (skin.inverseBindMatrices >= 0) {
            const std::vector<float> numbers = ReadNumbers(skin.inverseBindMatrices, 16);
            // Number 37 goes to element 5 of matrix 2. If the file holds fewer matrices than
            // joints, at() throws.
            for (size_t i = 0; i < bind_poses.size() * 16; ++i) bind_poses[i / 16].m[i % 16] = numbers.at(i);
        }
        // The vertices have been mirrored already, so the bind poses must be as well before they
        // are used together.
        std::ranges::transform(bind_poses, bind_poses.begin(), &MirrorMatrix);
        mesh.SetSkin(std::move(weights), std::move(bind_poses));
        return renderer;
    }

    void ImportClip(const tinygltf::Animation& animation) {
        const Ref<Clip> clip = Keep(CreateAsset<Clip>(animation.name));
        // The presence of the key is what counts; its value isn't read.
        if (animation.extras.Has("loop")) clip->wrap = WrapMode::Loop;

        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            const std::string& node = m_nodes.at(channel.target_node)->GetName();
            // glTF has one channel each for position, rotation and scale. Those of one node are
            // gathered in one track, found by name because ClipSampler looks its bones up by name
            // too.
            auto track = std::ranges::find(clip->poses, node, &Clip::PoseTrack::node);
            if (track == clip->poses.end()) track = clip->poses.insert(track, {node});

            const tinygltf::AnimationSampler& sampler = animation.samplers.at(channel.sampler);
            // Channels with other targets, such as morph weights, match none of these and are
            // ignored.
            if (channel.target_path == "translation") ReadKeys(sampler, &Mirror, track->positions);
            if (channel.target_path == "rotation") ReadKeys(sampler, &MirrorRotation, track->rotations);
            if (channel.target_path == "scale") ReadKeys(sampler, &Plain, track->scales);
        }
        clip->FitLength();
    }

    template <class Value>
    void ReadKeys(const tinygltf::AnimationSampler& sampler, Value (*convert)(Vector4),
                  std::vector<Clip::Key<Value>>& keys) const {
        const std::vector<float> times = ReadNumbers(sampler.input, 1);
        const std::vector<Vector4> values = ReadVectors(sampler.output);
        // SampleKeys searches the keys by halves and needs them sorted. Equal times are allowed.
        if (!std::ranges::is_sorted(times)) throw std::runtime_error("keys are not in order of time");

        // A spline has each value between two tangents; we go straight from value to value.
        const bool is_spline = sampler.interpolation == "CUBICSPLINE";
        keys.clear();
        for (size_t i = 0; i < times.size(); ++i) {
            // A step holds the old value up to the moment of the new one. Keys A at 0 and B at 1
            // become A at 0, A at 1 and B at 1, so 0.9 still gives A and 1 gives B.
            if (i > 0 && sampler.interpolation == "STEP") keys.push_back({times[i], keys.back().value});
            // In a spline, key 2 takes value 7, between its tangents at 6 and 8. Too few values
            // make at() throw.
            keys.push_back({times[i], convert(values.at(is_spline ? 3 * i + 1 : i))});
        }
    }

    tinygltf::Model m_model;
    Ref<SceneObject> m_root;
    // By glTF node index, null for nodes outside the scene. The two lists below follow the file's
    // images and materials in the same way.
    std::vector<Ref<SceneObject>> m_nodes;
    std::vector<Ref<Texture>> m_textures;
    std::vector<Ref<Material>> m_materials;
};

} // namespace

std::vector<Ref<Object>> ImportModel(ByteView file, const std::string& name) {
    Importer importer;
    try {
        importer.Import(file);
    } catch (const std::exception& error) {
        // Whatever a step threw, its half-built objects go first; the error then becomes a
        // ContentError, the kind that AssetLibrary catches and reports.
        for (const Ref<Object> object : importer.objects) DestroyImmediate(object);
        throw ContentError(name + ": is no model, or is damaged: " + error.what());
    }
    // The move has to be spelled out, as a member of a local object is not moved from by a plain
    // return.
    return std::move(importer.objects);
}
