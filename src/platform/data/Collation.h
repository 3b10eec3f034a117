#pragma once

#include "platform/fb/Value.h"

#include <QCollator>

namespace data {

// Text order of local indexes: Portuguese, case-sensitive.
const QCollator &portugueseCollator();

// Orders two values of one field: null first; numbers by value, dates and
// times chronologically, text by the Portuguese collation. <0, 0 or >0.
int compareValues(const fb::Value &a, const fb::Value &b);

} // namespace data
