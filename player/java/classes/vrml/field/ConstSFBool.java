package vrml.field;

import vrml.ConstField;

public class ConstSFBool extends ConstField {
    // A standalone value of the type's default.
    public ConstSFBool() {
        construct(false);
    }

    public ConstSFBool(boolean value) {
        construct(value);
    }

    private native long construct(boolean value);

    public boolean getValue() {
        return vrml.nimbra.SFBool.getValue(this);
    }
}
