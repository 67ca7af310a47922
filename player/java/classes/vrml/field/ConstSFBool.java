package vrml.field;

import vrml.ConstField;

public class ConstSFBool extends ConstField {
    public ConstSFBool() {
    }

    public ConstSFBool(boolean value) {
        construct(value);
    }

    private native long construct(boolean value);

    public boolean getValue() {
        return vrml.nimbra.SFBool.getValue(this);
    }
}
