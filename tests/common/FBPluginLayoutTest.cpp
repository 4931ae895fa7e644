// The host calls the filter's operations by position and reads the plug-in record by offset, so
// the order of both is part of the binary interface.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

#include "Plugin/common/FBPlugin.h"

namespace {

// In the Itanium C++ ABI a pointer to a virtual member function holds 1 + the byte offset of its
// entry in the table of virtual functions. The virtual destructor takes the first two entries.
template <typename Member>
std::ptrdiff_t SlotOf(Member member)
{
    static_assert(sizeof member == 2 * sizeof(std::ptrdiff_t), "Itanium member pointer");
    std::ptrdiff_t raw[2];
    std::memcpy(raw, &member, sizeof raw);
    EXPECT_EQ(raw[0] % 2, 1) << "not a virtual function";
    return (raw[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)) - 1;
}

}  // namespace

TEST(FBPluginLayout, SlotsInTheirOrder)
{
    EXPECT_EQ(SlotOf(&FBPlugin::SetServerCapabilities), 1);
    EXPECT_EQ(SlotOf(&FBPlugin::LoadJobSettings), 2);
    EXPECT_EQ(SlotOf(&FBPlugin::GetVersion), 3);
    EXPECT_EQ(SlotOf(&FBPlugin::GetName), 4);
    EXPECT_EQ(SlotOf(&FBPlugin::GetId), 5);
    EXPECT_EQ(SlotOf(&FBPlugin::GetInputFormats), 6);
    EXPECT_EQ(SlotOf(&FBPlugin::QueryIntegerA), 7);
    EXPECT_EQ(SlotOf(&FBPlugin::CreateFilterPanel), 8);
    EXPECT_EQ(SlotOf(&FBPlugin::GetErrorMessage), 9);
    EXPECT_EQ(SlotOf(&FBPlugin::CollectJobsFromFiles), 10);
    EXPECT_EQ(SlotOf(&FBPlugin::CollectJobsFromFolder), 11);
    EXPECT_EQ(SlotOf(&FBPlugin::CollectJobsFromFolderList), 12);
    EXPECT_EQ(SlotOf(&FBPlugin::ProcessJob), 13);
    EXPECT_EQ(SlotOf(&FBPlugin::StoreSettings), 14);
    EXPECT_EQ(SlotOf(&FBPlugin::RestoreSettings), 15);
    EXPECT_EQ(SlotOf(&FBPlugin::QueryFlagA), 16);
    EXPECT_EQ(SlotOf(&FBPlugin::QueryFlagB), 17);
    EXPECT_EQ(SlotOf(&FBPlugin::GetRequiredFeatures), 18);
    EXPECT_EQ(SlotOf(&FBPlugin::IsMergeEnabled), 19);
    EXPECT_EQ(SlotOf(&FBPlugin::DefaultHook), 20);
}

TEST(FBPluginLayout, RecordFieldsInTheirOrder)
{
    PluginInfo info;
    const auto at = [&info](const void* field) {
        return static_cast<const char*>(field) - reinterpret_cast<const char*>(&info);
    };
    EXPECT_EQ(at(&info.leadingNumber), 0);
    EXPECT_LT(at(&info.leadingNumber), at(&info.version));
    EXPECT_LT(at(&info.version), at(&info.identifier));
    EXPECT_LT(at(&info.identifier), at(&info.displayName));
    EXPECT_LT(at(&info.displayName), at(&info.extensions));
    // The sixth field, the host's, keeps the seventh in its place.
    EXPECT_EQ(at(&info.requiredFeatures) - at(&info.hostList), at(&info.hostList) - at(&info.extensions));
    EXPECT_LT(at(&info.hostList), at(&info.requiredFeatures));

    ReadyToProcessJobInfo job;
    const auto jobAt = [&job](const void* field) {
        return static_cast<const char*>(field) - reinterpret_cast<const char*>(&job);
    };
    EXPECT_EQ(jobAt(&job.filterId), 0);
    EXPECT_LT(jobAt(&job.filterId), jobAt(&job.jobName));
    EXPECT_LT(jobAt(&job.jobName), jobAt(&job.files));
    EXPECT_LT(jobAt(&job.files), jobAt(&job.extra));
    EXPECT_LT(jobAt(&job.extra), jobAt(&job.number));
}
