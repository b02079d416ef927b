#pragma once

namespace runtime {

// The icon of a message box that has only an OK button: critical for a fault to mend,
// information for good news. The values are the message box styles they stand for.
enum class MessageIcon { Critical = 16, Information = 64 };

} // namespace runtime
