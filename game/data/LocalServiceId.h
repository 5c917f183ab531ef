/*
 * Gives a local service a fixed number; 0 names no member.
 */
#pragma once

namespace CodeBase::StaticData {

enum class LocalServiceId : int {
    SubInventoryService = 1,
};

}  // namespace CodeBase::StaticData
