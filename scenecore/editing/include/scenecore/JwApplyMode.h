#pragma once
// How a sub-selection operation of an editable object is asked: JW_CHECK
// only asks whether the object can do it, JW_APPLY does it.

enum JwApplyMode { JW_CHECK = 0, JW_APPLY = 1 };
