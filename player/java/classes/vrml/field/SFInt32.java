package vrml.field;

import vrml.Field;

public class SFInt32 extends Field {
    // A standalone value of the type's default.
    public SFInt32() {
        construct(0);
    }

    public SFInt32(int value) {
        construct(value);
    }

    private native long construct(int value);

    public int getValue() {
        return vrml.nimbra.SFInt32.getValue(this);
    }

    public void setValue(int value) {
        vrml.nimbra.SFInt32.setValue(value, this);
    }
}
