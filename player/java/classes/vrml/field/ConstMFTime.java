package vrml.field;

import vrml.ConstMField;

public class ConstMFTime extends ConstMField {
    // A standalone value of the type's default.
    public ConstMFTime() {
        construct(0, (double[]) null);
    }

    public ConstMFTime(int size, double[] values) {
        construct(size, values);
    }

    public ConstMFTime(double[] values) {
        construct(values.length, values);
    }

    private native long construct(int size, double[] values);

    public void getValue(double[] values) {
        double[] v = vrml.nimbra.MFTime.getValue(this);
        System.arraycopy(v, 0, values, 0, Math.min(v.length, values.length));
    }

    public double get1Value(int index) {
        return vrml.nimbra.MFTime.getIndexedValue(index, this);
    }
}
