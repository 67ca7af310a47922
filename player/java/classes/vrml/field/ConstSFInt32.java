package vrml.field;

import vrml.ConstField;

public class ConstSFInt32 extends ConstField {
    public ConstSFInt32() {
    }

    public int getValue() {
        return vrml.nimbra.SFInt32.getValue(this);
    }
}
