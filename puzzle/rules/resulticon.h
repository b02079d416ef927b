#pragma once

// The icon a result message is shown with; the values are the message box styles.
enum class ResultIcon { Critical = 16, Information = 64 };
