/*
 * Runs an installed LV2 plug-in as a stereo effect on the caller's buffers, using Lilv. The
 * constructor looks the plug-in up by URI, accepts mono or stereo layouts, and creates one stereo
 * instance or two mono ones. It connects the control and atom ports once, to memory the instance
 * owns, and activates the instance. After that process() only points the audio ports at the
 * caller's buffers, resets the atom outputs and runs. The plug-in holds raw pointers into its
 * Instance, so that object must stay at one address for as long as it lives.
 */
#include "Lv2Peer.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace
{
// The URIs a plug-in maps, numbered in the order asked for (0 is no URID).
struct UridTable
{
    // The position in this list plus one is the URID, so entries must never be removed or
    // reordered: the plug-in keeps the numbers it was given.
    std::vector<std::string> uris;

    LV2_URID map (const char* uri)
    {
        const auto found = std::find (uris.begin(), uris.end(), uri);
        if (found != uris.end())
            return static_cast<LV2_URID> (found - uris.begin()) + 1;
        uris.emplace_back (uri);
        return static_cast<LV2_URID> (uris.size());
    }

    const char* unmap (LV2_URID urid) const
    {
        // 0 and numbers not handed out yet give null. With three URIs stored, 3 is the last valid
        // one and reads uris[2].
        return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
    }
};

constexpr std::size_t atomCapacity = 8192;
}

// One plug-in instance with the buffers its ports are connected to.
struct Lv2Peer::Instance
{
    UridTable urids;
    // The handle is this Instance, which the callbacks cast back to reach its own table. Copying
    // or moving the object would leave the handle and the feature pointers below aimed at the old
    // one.
    LV2_URID_Map mapData { this, [] (LV2_URID_Map_Handle h, const char* uri)
                           { return static_cast<Instance*> (h)->urids.map (uri); } };
    LV2_URID_Unmap unmapData { this, [] (LV2_URID_Unmap_Handle h, LV2_URID urid)
                               { return static_cast<Instance*> (h)->urids.unmap (urid); } };
    std::int32_t maximumBlock = 0;
    std::int32_t minimumBlock = 1;
    float rate = 0.0f;
    std::vector<LV2_Options_Option> options;
    LV2_Feature mapFeature { LV2_URID__map, &mapData };
    LV2_Feature unmapFeature { LV2_URID__unmap, &unmapData };
    LV2_Feature optionsFeature { LV2_OPTIONS__options, nullptr };
    LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    const LV2_Feature* features[5] = { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };

    LilvInstance* lilv = nullptr;
    std::vector<float> controls;
    // One buffer per port index, empty for ports that are not atom ports. Atoms need 8-byte
    // alignment, which a vector of 64-bit words provides.
    std::vector<std::vector<std::uint64_t>> atoms; // 8-byte aligned
    std::vector<std::uint32_t> audioPorts[2];      // inputs, outputs
    std::vector<std::uint32_t> atomOutputs;
    LV2_URID chunkType = 0;

    // This body runs before the members are destroyed, so the URID table, options and port buffers
    // still exist while the plug-in shuts down. lilv is null if instantiation failed.
    ~Instance()
    {
        if (lilv != nullptr)
        {
            lilv_instance_deactivate (lilv);
            lilv_instance_free (lilv);
        }
    }
};

Lv2Peer::Lv2Peer (LilvWorld* world, const std::string& uri, double sampleRate, int maximumBlock)
{
    LilvNode* const uriNode = lilv_new_uri (world, uri.c_str());
    const LilvPlugin* const plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uriNode);
    lilv_node_free (uriNode);
    if (plugin == nullptr)
        throw std::runtime_error ("not installed: " + uri);

    LilvNode* const audioClass = lilv_new_uri (world, LV2_CORE__AudioPort);
    LilvNode* const controlClass = lilv_new_uri (world, LV2_CORE__ControlPort);
    LilvNode* const atomClass = lilv_new_uri (world, LV2_ATOM__AtomPort);
    LilvNode* const inputClass = lilv_new_uri (world, LV2_CORE__InputPort);
    LilvNode* const optionalClass = lilv_new_uri (world, LV2_CORE__connectionOptional);

    const auto numPorts = lilv_plugin_get_num_ports (plugin);
    // Ports without a declared default stay NAN, which the control port setup below turns into 0.
    std::vector<float> defaults (numPorts, NAN);
    lilv_plugin_get_port_ranges_float (plugin, nullptr, nullptr, defaults.data());

    for (const auto direction : { 0, 1 })
        for (std::uint32_t p = 0; p < numPorts; ++p)
        {
            const LilvPort* const port = lilv_plugin_get_port_by_index (plugin, p);
            if (lilv_port_is_a (plugin, port, audioClass)
                && lilv_port_is_a (plugin, port, inputClass) == (direction == 0))
                (direction == 0 ? audioInputs : audioOutputs) += 1;
        }
    if (audioInputs < 1 || audioInputs > 2 || audioOutputs != audioInputs)
        throw std::runtime_error ("neither mono nor stereo: " + uri);

    // A mono plug-in gets 3 - 1 = 2 instances, one per channel, and a stereo one gets 3 - 2 = 1.
    for (int made = 0; made < 3 - audioInputs; ++made)
    {
        auto instance = std::make_unique<Instance>();
        auto& in = *instance;
        in.maximumBlock = maximumBlock;
        in.rate = static_cast<float> (sampleRate);
        const LV2_URID intType = in.urids.map (LV2_ATOM__Int);
        const LV2_URID floatType = in.urids.map (LV2_ATOM__Float);
        in.chunkType = in.urids.map (LV2_ATOM__Chunk);
        // The options carry pointers to the block sizes and rate in the Instance, so those fields
        // are filled in first. The entry with key 0 ends the list. The feature's data pointer is
        // set only afterwards, because this assignment allocates the array.
        in.options = {
            { LV2_OPTIONS_INSTANCE, 0, in.urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (std::int32_t), intType,
              &in.maximumBlock },
            { LV2_OPTIONS_INSTANCE, 0, in.urids.map (LV2_BUF_SIZE__minBlockLength), sizeof (std::int32_t), intType,
              &in.minimumBlock },
            { LV2_OPTIONS_INSTANCE, 0, in.urids.map (LV2_BUF_SIZE__nominalBlockLength), sizeof (std::int32_t), intType,
              &in.maximumBlock },
            { LV2_OPTIONS_INSTANCE, 0, in.urids.map (LV2_PARAMETERS__sampleRate), sizeof (float), floatType, &in.rate },
            { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
        };
        in.optionsFeature.data = in.options.data();

        in.lilv = lilv_plugin_instantiate (plugin, sampleRate, in.features);
        if (in.lilv == nullptr)
            throw std::runtime_error ("cannot instantiate: " + uri);

        // Sized once, before any port is connected: a later resize could move the values away from
        // the addresses the plug-in holds.
        in.controls.assign (numPorts, 0.0f);
        in.atoms.resize (numPorts);
        const LV2_URID sequenceType = in.urids.map (LV2_ATOM__Sequence);
        for (std::uint32_t p = 0; p < numPorts; ++p)
        {
            const LilvPort* const port = lilv_plugin_get_port_by_index (plugin, p);
            const bool isInput = lilv_port_is_a (plugin, port, inputClass);
            if (lilv_port_is_a (plugin, port, audioClass))
                in.audioPorts[isInput ? 0 : 1].push_back (p);
            else if (lilv_port_is_a (plugin, port, controlClass))
            {
                in.controls[p] = std::isnan (defaults[p]) ? 0.0f : defaults[p];
                lilv_instance_connect_port (in.lilv, p, &in.controls[p]);
            }
            else if (lilv_port_is_a (plugin, port, atomClass))
            {
                in.atoms[p].assign (atomCapacity / sizeof (std::uint64_t), 0);
                auto* const atom = reinterpret_cast<LV2_Atom*> (in.atoms[p].data());
                if (isInput)
                {
                    // An empty event sequence.
                    atom->type = sequenceType;
                    // An atom's size leaves out its own header, so an empty sequence counts just
                    // the sequence body, with no events after it.
                    atom->size = sizeof (LV2_Atom_Sequence_Body);
                }
                else
                {
                    in.atomOutputs.push_back (p);
                }
                lilv_instance_connect_port (in.lilv, p, atom);
            }
            else if (! lilv_port_has_property (plugin, port, optionalClass))
            {
                // Ports of other types are accepted only if the plug-in marks them as optional to
                // connect.
                throw std::runtime_error ("a port this host cannot feed: " + uri);
            }
        }
        lilv_instance_activate (in.lilv);
        instances.push_back (std::move (instance));
    }

    lilv_node_free (audioClass);
    lilv_node_free (controlClass);
    lilv_node_free (atomClass);
    lilv_node_free (inputClass);
    lilv_node_free (optionalClass);
}

// Defaulted here, where Instance is a complete type, so that the owning pointers can delete it.
Lv2Peer::~Lv2Peer() = default;

void Lv2Peer::connect (Instance& instance, const float* const* ins, float* const* outs, int numIns,
                       int numOuts) noexcept
{
    for (int i = 0; i < numIns; ++i)
        lilv_instance_connect_port (instance.lilv, instance.audioPorts[0][(std::size_t) i],
                                    const_cast<float*> (ins[i]));
    for (int i = 0; i < numOuts; ++i)
        lilv_instance_connect_port (instance.lilv, instance.audioPorts[1][(std::size_t) i], outs[i]);
    // An output sequence tells the plug-in how much room it has.
    for (const auto p : instance.atomOutputs)
    {
        // Needed before every run, because the plug-in replaces this header with that of the
        // sequence it wrote. Without the reset, the last output's size would be taken as the room
        // available. The room is 8192 - 8 = 8184 bytes.
        auto* const atom = reinterpret_cast<LV2_Atom*> (instance.atoms[p].data());
        atom->type = instance.chunkType;
        atom->size = static_cast<std::uint32_t> (atomCapacity - sizeof (LV2_Atom));
    }
}

// n must not exceed the maximumBlock given to the constructor, since the plug-in was told that
// limit when it was created.
void Lv2Peer::process (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int n) noexcept
{
    const float* ins[2] = { inLeft, inRight };
    float* outs[2] = { outLeft, outRight };
    if (audioInputs == 2)
    {
        connect (*instances[0], ins, outs, 2, 2);
        lilv_instance_run (instances[0]->lilv, static_cast<std::uint32_t> (n));
        return;
    }
    // ins + c and outs + c are one-channel views of the arrays, so instance 0 handles the left
    // side and instance 1 the right, each keeping its own state.
    for (std::size_t c = 0; c < 2; ++c)
    {
        connect (*instances[c], ins + c, outs + c, 1, 1);
        lilv_instance_run (instances[c]->lilv, static_cast<std::uint32_t> (n));
    }
}
