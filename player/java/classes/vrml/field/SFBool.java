package vrml.field;

import vrml.Field;

public class SFBool extends Field {
    public SFBool() {
    }

    public boolean getValue() {
        return vrml.nimbra.SFBool.getValue(this);
    }

    public void setValue(boolean value) {
        vrml.nimbra.SFBool.setValue(value, this);
    }
}
