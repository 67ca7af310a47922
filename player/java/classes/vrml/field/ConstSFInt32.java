package vrml.field;

import vrml.ConstField;

public class ConstSFInt32 extends ConstField {
    // A standalone value of the type's default.
    public ConstSFInt32() {
        construct(0);
    }

    public ConstSFInt32(int value) {
        construct(value);
    }

    private native long construct(int value);

    public int getValue() {
        return vrml.nimbra.SFInt32.getValue(this);
    }
}
