#pragma once

#include "platform/fb/Result.h"

#include <QtGlobal>

namespace data {

// Where a stored row stands in the change log. New is a row being inserted
// and not yet posted; Removed a row that no longer exists (an insert that was
// cancelled or deleted, a delete that reached the database).
enum class RecordStatus { New, Unmodified, Modified, Inserted, Deleted, Removed };

struct Record
{
    fb::Row values;          // current values, one per field
    fb::Row original;        // as fetched, kept once the row is modified or deleted
    RecordStatus status = RecordStatus::Unmodified;
    quint64 changeSeq = 0;   // order of the change in the log
    quint32 version = 0;     // bumped by every post, so a merge can tell a newer edit

    [[nodiscard]] bool isLive() const
    {
        return status != RecordStatus::Deleted && status != RecordStatus::Removed;
    }
    [[nodiscard]] bool isPending() const
    {
        return status == RecordStatus::Modified || status == RecordStatus::Inserted
               || status == RecordStatus::Deleted;
    }
    // The values the database holds for this row.
    const fb::Row &fetched() const { return original.empty() ? values : original; }
};

} // namespace data
