package vrml.field;

import vrml.ConstMField;

public class ConstMFInt32 extends ConstMField {
    // A standalone value of the type's default.
    public ConstMFInt32() {
        construct(0, (int[]) null);
    }

    public ConstMFInt32(int size, int[] values) {
        construct(size, values);
    }

    public ConstMFInt32(int[] values) {
        construct(values.length, values);
    }

    private native long construct(int size, int[] values);

    public void getValue(int[] values) {
        int[] v = vrml.nimbra.MFInt32.getValue(this);
        System.arraycopy(v, 0, values, 0, Math.min(v.length, values.length));
    }

    public int get1Value(int index) {
        return vrml.nimbra.MFInt32.getIndexedValue(index, this);
    }
}
