package vrml.field;

import vrml.Field;

public class SFBool extends Field {
    // A standalone value of the type's default.
    public SFBool() {
        construct(false);
    }

    public SFBool(boolean value) {
        construct(value);
    }

    private native long construct(boolean value);

    public boolean getValue() {
        return vrml.nimbra.SFBool.getValue(this);
    }

    public void setValue(boolean value) {
        vrml.nimbra.SFBool.setValue(value, this);
    }
}
